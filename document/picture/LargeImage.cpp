#include "document/picture/LargeImage.h"

#include <QList>
#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <future>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace tess {

namespace {

// Below this, faulting the pages in costs about as much as the thread.
constexpr qsizetype kLargeBytes = qsizetype(8) << 20;
// The size of the processor's large pages, and the faulting thread's step.
constexpr size_t kHugePage = size_t(2) << 20;

struct Mapping {
    void* mapped;
    size_t mappedBytes;
    std::future<void> faulting;
};

// The system's list of free blocks: one short read of a file the kernel
// writes on demand.
QByteArray BuddyInfo() {
    const int fd = open("/proc/buddyinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t got = read(fd, text.data(), size_t(text.size()));
    close(fd);
    text.truncate(got > 0 ? qsizetype(got) : 0);
    return text;
}

// Large pages are asked for only while the system has them free, twice over.
// Asked for where it has not, every fault waits while the kernel reclaims
// and compacts memory to make one: on a machine that has just run other
// large programs that took the decode from a tenth of a second to over a
// third, and never the same twice. Small pages cost the same every time.
bool LargePagesFree(size_t bytes) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || kHugePage % size_t(page) != 0) return false;
    int order = 0;
    while ((size_t(page) << order) < kHugePage)
        ++order;
    const qint64 wanted = qint64((bytes + kHugePage - 1) / kHugePage);
    return FreeBlocks(BuddyInfo(), order) >= 2 * wanted;
}

// The mapping goes only once the thread has let go of it.
void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    if (mapping->faulting.valid()) mapping->faulting.wait();
    munmap(mapping->mapped, mapping->mappedBytes);
    delete mapping;
}

} // namespace

QImage LargeImage(QSize size, QImage::Format format, Prefault prefault) {
    const QImage probe(1, 1, format);
    if (size.isEmpty() || probe.isNull()) return QImage(size, format);
    const qsizetype lineBytes = ((qsizetype(size.width()) * probe.depth() + 31) / 32) * 4;
    const qsizetype bytes = lineBytes * size.height();
    if (bytes < kLargeBytes) return QImage(size, format);
    // One large page more than the pixels, so that they can start on a
    // large page's boundary: only whole, aligned large pages can be had.
    const size_t mappedBytes = size_t(bytes) + kHugePage;
    void* mapped = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage(size, format);
    auto* mapping = new Mapping{mapped, mappedBytes, {}};
    char* start =
        reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1));
    // Where the system gives large pages only on request, the pixels ask:
    // one fault then brings two megabytes rather than four kilobytes, which
    // takes the faulting, a sixth of a large photograph's decode, off the
    // decoder. Refused, the pages are the usual small ones.
    if (LargePagesFree(size_t(bytes))) madvise(start, size_t(bytes), MADV_HUGEPAGE);
    QImage image(reinterpret_cast<uchar*>(start), size.width(), size.height(), lineBytes, format, Unmap,
                 mapping);
    if (image.isNull()) {
        Unmap(mapping);
        return QImage(size, format);
    }
    if (prefault == Prefault::No) return image;
    // A kernel without the prefault request answers the first step with an
    // error, and the decoder then faults the pages in itself as usual.
    // Without a thread to spare the decoder faults the pages in itself too.
    try {
        mapping->faulting = std::async(std::launch::async, [start, total = size_t(bytes)] {
            for (size_t at = 0; at < total; at += kHugePage)
                if (madvise(start + at, std::min(kHugePage, total - at), MADV_POPULATE_WRITE) != 0) return;
        });
    } catch (const std::system_error&) {
    }
    return image;
}

qint64 FreeBlocks(const QByteArray& buddyInfo, int order) {
    qint64 blocks = 0;
    for (const QByteArray& line : buddyInfo.split('\n')) {
        // "Node 0, zone Normal" and then the free blocks of order 0, 1, ...
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4 || fields[0] != "Node" || fields[2] != "zone") continue;
        for (qsizetype i = 4; i < fields.size(); ++i) {
            const int at = int(i - 4);
            bool ok = false;
            const qint64 count = fields[i].toLongLong(&ok);
            if (!ok || count < 0) break;
            if (at >= order && at - order < 40) blocks += count << (at - order);
        }
    }
    return blocks;
}

} // namespace tess
