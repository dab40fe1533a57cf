#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tess {

// A new image for a decoder to fill. One of many megabytes gets a mapping of
// its own, whose pages another thread faults in from the top while the
// decoder writes its rows from the top too: the decoder then no longer stops
// every four kilobytes for a fresh page, which takes about an eighth off the
// decoding of a large photograph. A smaller image is an ordinary one. The
// pixels start undefined, as in any new QImage. Prefault::No leaves the
// faulting to the decoders, for those that write on every core already.
enum class Prefault { Yes, No };
QImage LargeImage(QSize size, QImage::Format format, Prefault prefault = Prefault::Yes);

// How many blocks of 2^order pages the system's page allocator has free, as
// /proc/buddyinfo lists them: a larger free block holds as many as fit. A
// line that cannot be read counts nothing.
qint64 FreeBlocks(const QByteArray& buddyInfo, int order);

} // namespace tess
