// The user's locale order, letter case ignored: the order of folders and of file names.
#pragma once

#include <QCollator>

#include <string>
#include <vector>

namespace platform {

class Collation {
 public:
  Collation();

  // Sorts names (bytes in the locale's encoding) by the collation; names that collate
  // alike, such as bytes that are not valid UTF-8 beside their replacement text, go by
  // their bytes, so the order is total. Each name's key is made once, so a long list costs
  // one key per name rather than a locale comparison per pair.
  void Sort(std::vector<std::string>& names) const;

 private:
  // The text is case-folded first: in the C locale the collator's keys would otherwise
  // tell case apart.
  QCollatorSortKey Key(const std::string& name) const;

  QCollator collator_;
};

}  // namespace platform
