#pragma once

#include "document/PlayerChoices.h"

#include <QVariantMap>

namespace tess::test {

// Choices held for this run only: nothing is read or written. A test may
// set refusal to stand for a settings file that cannot be read.
class MemoryPlayerChoices : public PlayerChoices {
  public:
    QString refusal;
    QString unreadableReason() const override { return refusal; }
    QString location() const override {
        return QStringLiteral("/home/player/.config/tessarune/tessarune.conf");
    }

    QVariant value(const QString& key, const QVariant& fallback) const override {
        return values_.value(key, fallback);
    }
    void setValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }

  private:
    QVariantMap values_;
};

} // namespace tess::test
