// The reference of the large-puzzle start's decode in the start-up
// benchmark, shown beside its line: the JPEG alone decoded into memory
// (WholeDecode.h).

#include "WholeDecode.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.jpg\n", argv[0]);
        return 2;
    }
    return DecodeWholeJpeg(argv[1]) ? 0 : 1;
}
