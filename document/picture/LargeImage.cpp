#include "document/picture/LargeImage.h"

#include <algorithm>
#include <future>
#include <sys/mman.h>
#include <system_error>

namespace tess {

namespace {

// Below this, faulting the pages in costs about as much as the thread.
constexpr qsizetype kLargeBytes = qsizetype(8) << 20;
constexpr size_t kStep = size_t(2) << 20;

struct Mapping {
    char* start;
    size_t bytes;
    std::future<void> faulting;
};

// The mapping goes only once the thread has let go of it.
void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    if (mapping->faulting.valid()) mapping->faulting.wait();
    munmap(mapping->start, mapping->bytes);
    delete mapping;
}

} // namespace

QImage LargeImage(QSize size, QImage::Format format) {
    const QImage probe(1, 1, format);
    if (size.isEmpty() || probe.isNull()) return QImage(size, format);
    const qsizetype lineBytes = ((qsizetype(size.width()) * probe.depth() + 31) / 32) * 4;
    const qsizetype bytes = lineBytes * size.height();
    if (bytes < kLargeBytes) return QImage(size, format);
    void* start = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return QImage(size, format);
    auto* mapping = new Mapping{static_cast<char*>(start), size_t(bytes), {}};
    QImage image(static_cast<uchar*>(start), size.width(), size.height(), lineBytes, format, Unmap, mapping);
    if (image.isNull()) {
        Unmap(mapping);
        return QImage(size, format);
    }
    // A kernel without the prefault request answers the first step with an
    // error, and the decoder then faults the pages in itself as usual.
    // Without a thread to spare the decoder faults the pages in itself too.
    try {
        mapping->faulting = std::async(std::launch::async, [start = mapping->start, total = mapping->bytes] {
            for (size_t at = 0; at < total; at += kStep)
                if (madvise(start + at, std::min(kStep, total - at), MADV_POPULATE_WRITE) != 0) return;
        });
    } catch (const std::system_error&) {
    }
    return image;
}

} // namespace tess
