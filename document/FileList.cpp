#include "document/FileList.h"

#include "base/RegularFile.h"
#include "base/SystemNames.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess {

namespace {

const QString kSeparator = QStringLiteral("------------------");

int KindOfExtension(const QString& extension) {
    static const QStringList kinds = {QStringLiteral("tsn"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                      QStringLiteral("gif"), QStringLiteral("mid"), QStringLiteral("wav")};
    const int i = int(kinds.indexOf(extension.toLower()));
    return i < 0 ? EntryNone : i + 1;
}

QString FolderPath(const QString& appDir, const QString& folder) {
    return appDir + folder + QLatin1Char('/');
}

// The names that end in "." + extension, in any letter case, sorted as a
// sorted list box sorts: by the locale's collation without regard to case,
// names that differ only in case by their code points, so that the order never
// depends on the order the disk lists them in. The keys are made from the
// case-folded names because the collator's keys keep letter case in the C
// locale, and from the names as shown, so that a name that is not text
// sorts where its replacement marks do, whatever the locale.
QStringList SortedMatches(const QStringList& names, const QString& extension) {
    const QString suffix = QLatin1Char('.') + extension;
    struct Keyed {
        QCollatorSortKey key;
        QString name;
    };
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<Keyed> keyed;
    for (const QString& name : names)
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            keyed.push_back({collator.sortKey(ShownName(name).toCaseFolded()), name});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (const Keyed& k : keyed)
        sorted.push_back(k.name);
    return sorted;
}

} // namespace

QStringList FileList::texts() const {
    QStringList t;
    t.reserve(entries.size());
    for (const ListEntry& e : entries)
        t.push_back(e.text);
    return t;
}

FolderReader FolderReader::disk() {
    return FolderReader{ListFolderFiles, IsRegularFile};
}

// The names are read as the system has them, rather than through QDir,
// which would turn a name that is not text into another name.
QStringList ListFolderFiles(const QString& folderPath) {
    QStringList names;
    const int fd = ::open(SystemName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return names;
    }
    // Links to devices and pipes would stall the game or never end when
    // chosen: only what leads to a regular file is listed.
    while (const dirent* entry = ::readdir(folder)) {
        struct stat st {};
        if (entry->d_name[0] != '.' && ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            names.push_back(NameFromSystem(QByteArray(entry->d_name)));
    }
    ::closedir(folder);
    return names;
}

QString FillFileList(FileList& list, const QString& appDir, const QString& folder, const QString& extensions,
                     const QString& current, bool withOthers, const FolderReader& disk) {
    list = FileList();
    if (withOthers) list.entries.push_back(ListEntry{});
    const QString folderPath = FolderPath(appDir, folder);
    const QStringList names = disk.files(folderPath);
    int select = 0;
    bool exact = false;
    for (const QString& extension : extensions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int kind = KindOfExtension(extension);
        for (const QString& name : SortedMatches(names, extension)) {
            const QString path = folderPath + name;
            // The disk may hold names that differ only in letter case; the
            // one spelt exactly as the setting is the setting's file.
            if (!exact && path.compare(current, Qt::CaseInsensitive) == 0) {
                select = int(list.entries.size());
                exact = path == current;
            }
            list.entries.push_back(ListEntry{ShownName(name.chopped(4)), kind, name});
        }
    }
    if (withOthers) {
        list.entries.push_back(ListEntry{kSeparator, EntryNone, {}});
        list.entries.push_back(
            ListEntry{QCoreApplication::translate("tess::FileList", "その他"), EntryOther, {}});
        if (select == 0 && !current.isEmpty() && disk.exists(current)) {
            list.selected = int(list.entries.size()) - 1;
            return current;
        }
    }
    if (list.entries.isEmpty()) return QString();
    list.selected = select;
    return PickListedFile(list, appDir, folder, QString(), nullptr, disk);
}

QString PickListedFile(const FileList& list, const QString& appDir, const QString& folder,
                       const QString& current, const ChooseOtherFile& chooseOther, const FolderReader& disk) {
    if (list.selected < 0 || list.selected >= list.entries.size()) return QString();
    const ListEntry& entry = list.entries[list.selected];
    QString result;
    switch (entry.kind) {
    case EntryNone:
        return QString();
    case EntryOther: {
        QString chosen;
        if (chooseOther && chooseOther(folder, &chosen)) {
            result = chosen;
        } else {
            if (current.startsWith(FolderPath(appDir, folder), Qt::CaseInsensitive)) return QString();
            result = current;
        }
        break;
    }
    default:
        result = FolderPath(appDir, folder) + entry.fileName;
        break;
    }
    return !result.isEmpty() && disk.exists(result) ? result : QString();
}

} // namespace tess
