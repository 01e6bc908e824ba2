// The user's locale order, letter case ignored: the order of folders and of file names.
#pragma once

#include <QCollator>

#include <string>

namespace platform {

class Collation {
 public:
  Collation();

  // Negative, zero or positive as a sorts before, with or after b. Names are bytes in the
  // locale's encoding; bytes that are not valid UTF-8 compare by their replacement text
  // first and by their bytes after that, so the order stays total.
  int compare(const std::string& a, const std::string& b) const;
  bool less(const std::string& a, const std::string& b) const { return compare(a, b) < 0; }

 private:
  QCollator collator_;
};

}  // namespace platform
