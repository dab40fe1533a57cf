/*
 * Reads the whole file into memory, then has libjpeg decode it from that buffer, row by row, into
 * one BGRX picture of four bytes a pixel. The picture sits in an anonymous mapping whose start is
 * rounded up to a 2 MB boundary and marked for huge pages, and it is not unmapped here.
 */
#include "WholeDecode.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <sys/mman.h>

bool DecodeWholeJpeg(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::perror(path);
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    // Reads in 64 KiB chunks until fread returns 0, so a read error ends the loop just as the end
    // of the file does.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);

    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors); // a broken file ends the program, as a reference may
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const std::size_t line = std::size_t(info.output_width) * 4;
    const std::size_t size = line * info.output_height;
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    // One extra huge page is mapped so the start can be rounded up and still leave size bytes: a
    // mapping at 0x201000 becomes 0x400000.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    auto* pixels = reinterpret_cast<unsigned char*>(
        (reinterpret_cast<std::uintptr_t>(mapped) + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1));
    madvise(pixels, size, MADV_HUGEPAGE);
    while (info.output_scanline < info.output_height) {
        // Each call decodes one row and advances output_scanline, which picks the row's offset in
        // the picture.
        JSAMPROW row = pixels + info.output_scanline * line;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // One pixel read back, so that no compiler may take the decode for dead.
    const volatile unsigned char seen = pixels[size / 2];
    static_cast<void>(seen);
    return true;
}
