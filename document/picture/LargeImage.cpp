#include "document/picture/LargeImage.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <sys/mman.h>
#include <system_error>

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
    madvise(start, size_t(bytes), MADV_HUGEPAGE);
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

} // namespace tess
