/*
 * Orders names by the locale's collator, case ignored; names it calls equal are then ordered by
 * their bytes, so distinct names always compare unequal.
 */
#include "Collation.h"

#include <QString>

namespace platform {

Collation::Collation() : collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int Collation::compare(const std::string& a, const std::string& b) const {
  const int order = collator_.compare(QString::fromLocal8Bit(a.data(), a.size()),
                                      QString::fromLocal8Bit(b.data(), b.size()));
  if (order != 0) return order;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace platform
