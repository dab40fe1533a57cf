#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <optional>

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

// A settings file of ours holds a few lines; a larger one is not ours.
constexpr qint64 kMaxChoicesFileBytes = 64 * 1024;

// The lines of a settings file by group and key, each value as the file
// writes it (quoted or not), so that keys this version does not know are
// written back as they were read. Keys outside any group belong to
// "General"; a line that is neither a group, a key nor a comment is dropped.
class ChoicesText {
  public:
    static ChoicesText decode(const QByteArray& bytes);
    QByteArray encode() const;
    // key is "group/name", or "name" for the general group.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);

  private:
    std::map<QString, std::map<QString, QString>> groups_;
};

// The keys, one place for all of them so that no two features share one.
namespace choice {
inline const QString kSound = QStringLiteral("sound/on");
inline const QString kMagnifier = QStringLiteral("view/magnifier");
inline const QString kStrongOutlines = QStringLiteral("view/strongOutlines");
} // namespace choice

// The player's choices in the settings file of the player's config folder
// ($XDG_CONFIG_HOME/tessarune/tessarune.conf), an INI text of "[group]"
// lines and "key=value" lines, written whole as each choice is made. The
// file is read once, and only when it is a regular file no larger than
// kMaxChoicesFileBytes: anything else gives the fallbacks, and is replaced
// by the next choice made. Writing takes no lock and never follows a link
// at the name; when it fails the choice still holds for this run.
class SettingsPlayerChoices : public PlayerChoices {
  public:
    explicit SettingsPlayerChoices(const QString& path = playerChoicesPath());
    QVariant value(const QString& key, const QVariant& fallback) const override;
    void setValue(const QString& key, const QVariant& value) override;

    // The player's settings file, where the variables say.
    static QString playerChoicesPath();

  private:
    QString path_;
    ChoicesText text_;
};

} // namespace tess
