#pragma once

#include <QByteArray>
#include <QList>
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

    // Why the place the choices are kept holds something that cannot be
    // read, as of the last look; empty while it can be read or is not
    // there. The choices then hold for this run only, and what stands there
    // is left as it is rather than replaced.
    virtual QString unreadableReason() const { return {}; }
    bool unreadable() const { return !unreadableReason().isEmpty(); }
    // Where the choices are kept, to name it to the player.
    virtual QString location() const { return {}; }
};

// A settings file of ours holds a few lines; a larger one is not ours.
constexpr qint64 kMaxChoicesFileBytes = 64 * 1024;

// A settings file's text, line by line as the file holds it, so that a
// change touches only its own line: comments, blank lines, the order of
// groups and keys, lines this version does not read (under a damaged
// "[group" line, or neither a group, a key nor a comment) and every byte of
// them are written back as they were read. Keys outside any group belong to
// "General"; of a key given twice, the last one counts.
class ChoicesText {
  public:
    static ChoicesText decode(const QByteArray& bytes);
    QByteArray encode() const;
    // key is "group/name", or "name" for the general group.
    std::optional<QString> value(const QString& key) const;
    // Rewrites the value on the key's line; a new key goes after the last
    // line of its group, and a new group at the end of the text.
    void setValue(const QString& key, const QString& value);

  private:
    QList<QByteArray> lines_; // the text split at each "\n"
};

// The keys, one place for all of them so that no two features share one.
namespace choice {
inline const QString kSound = QStringLiteral("sound/on");
inline const QString kMagnifier = QStringLiteral("view/magnifier");
inline const QString kStrongOutlines = QStringLiteral("view/strongOutlines");
} // namespace choice

// The player's choices in the settings file of the player's config folder
// ($XDG_CONFIG_HOME/tessarune/tessarune.conf), an INI text of "[group]"
// lines and "key=value" lines. The file is read at start and again at each
// choice made, which changes only that choice's line and is written at once:
// so two runs at one time each keep their own choices. Only a regular file
// no larger than kMaxChoicesFileBytes is read. Anything else standing at
// the name (a file that cannot be read, a larger one, a folder, a pipe) is
// left alone and reported by unreadableReason(); a link there is replaced
// by the file, never written through, and its target keeps what it held.
// Writing takes no lock. A choice that cannot be written holds for the run
// and goes with the next choice that is written.
class SettingsPlayerChoices : public PlayerChoices {
  public:
    explicit SettingsPlayerChoices(const QString& path = playerChoicesPath());
    QVariant value(const QString& key, const QVariant& fallback) const override;
    void setValue(const QString& key, const QVariant& value) override;
    QString unreadableReason() const override { return unreadable_; }
    QString location() const override { return path_; }

    // The player's settings file, where the variables say: below
    // XDG_CONFIG_HOME when that is an absolute path, else below ~/.config.
    static QString playerChoicesPath();

  private:
    QString path_;
    // The file as last read, with the choices made since.
    ChoicesText text_;
    // The choices made in this run that the file does not hold yet.
    std::map<QString, QString> unwritten_;
    QString unreadable_;
};

} // namespace tess
