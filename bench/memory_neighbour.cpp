// A neighbour that does nothing but stream through memory, for bench.sh
// --neighbour: it copies one half of a buffer over the other, over and over,
// until it is ended. Beside it a benchmark finds the shared cache full of
// another program's data and the memory bus busy, as on a machine where
// something else is running; a line whose two sides use the memory alike
// reads about the same with it as without it.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

int main() {
    // Each half is at least 128 MB and as large as the last cache, so that
    // nothing of ours stays in that cache while the neighbour runs.
    const long cache = std::max(sysconf(_SC_LEVEL3_CACHE_SIZE), sysconf(_SC_LEVEL2_CACHE_SIZE));
    const std::size_t half = std::max(std::size_t(128) << 20, std::size_t(std::max(cache, 0L)));
    std::vector<char> buffer(2 * half, 1);
    char* const a = buffer.data();
    char* const b = a + half;
    for (;;) {
        std::memcpy(b, a, half);
        std::memcpy(a, b, half);
        // The copies are never read: this keeps the compiler from dropping them.
        asm volatile("" : : "r"(a) : "memory");
    }
}
