#pragma once

#include "document/PlayerChoices.h"

#include <QVariantMap>

namespace tess::test {

// Choices held for this run only: nothing is read or written.
class MemoryPlayerChoices : public PlayerChoices {
  public:
    QVariant value(const QString& key, const QVariant& fallback) const override {
        return values_.value(key, fallback);
    }
    void setValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }

  private:
    QVariantMap values_;
};

} // namespace tess::test
