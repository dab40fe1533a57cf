#pragma once

#include "sound/media/MediaWriters.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Small tunes and sounds that the sound tests write for themselves.
namespace tunefiles {

inline QByteArray Bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// One piano chord at 120 beats a minute (0.96 ticks a millisecond at 480 a
// quarter) that ends, end-of-track mark and all, after lengthMs.
inline QByteArray Chord(int lengthMs) {
    const auto end = std::uint32_t(lengthMs * 480 / 500);
    tess::MidiTrackWriter track;
    track.tempo(0, 120);
    track.program(0, 0, 0);
    for (int key : {60, 64, 67})
        track.note(0, 0, key, 100, end * 3 / 4);
    track.endAt(end);
    return Bytes(tess::StandardMidiFile(480, {track}));
}

inline QString Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return {};
    return path;
}

} // namespace tunefiles
