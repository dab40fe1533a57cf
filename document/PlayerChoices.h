#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class QSettings;

namespace tess {

// The choices a player makes once and expects to find again on the next run
// (the sound switched off, the magnifier, the stronger outlines), by key. A
// value never set, or one kept in a form that cannot be read back, gives the
// fallback: a damaged settings file never changes how the game starts.
class PlayerChoices {
  public:
    virtual ~PlayerChoices() = default;
    virtual QVariant value(const QString& key, const QVariant& fallback) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;

    bool isOn(const QString& key, bool fallback) const;
    void setOn(const QString& key, bool on) { setValue(key, on); }
};

// The keys, one place for all of them so that no two features share one.
namespace choice {
inline const QString kSound = QStringLiteral("sound/on");
inline const QString kMagnifier = QStringLiteral("view/magnifier");
inline const QString kStrongOutlines = QStringLiteral("view/strongOutlines");
} // namespace choice

// The player's choices in Qt's settings file in the player's config folder
// ($XDG_CONFIG_HOME/tessarune/tessarune.conf), written as each is made.
class SettingsPlayerChoices : public PlayerChoices {
  public:
    SettingsPlayerChoices();
    ~SettingsPlayerChoices() override;
    QVariant value(const QString& key, const QVariant& fallback) const override;
    void setValue(const QString& key, const QVariant& value) override;

  private:
    std::unique_ptr<QSettings> settings_;
};

// Choices held for this run only: the tests', and nothing is written.
class MemoryPlayerChoices : public PlayerChoices {
  public:
    QVariant value(const QString& key, const QVariant& fallback) const override {
        return values_.value(key, fallback);
    }
    void setValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }

  private:
    QVariantMap values_;
};

} // namespace tess
