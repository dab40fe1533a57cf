#include "sound/SoundLibraries.h"

#include <dlfcn.h>
#include <mutex>

namespace tess {

namespace {

template <class Function> bool Find(void* library, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(library, name));
    return to != nullptr;
}

// The libraries by the names the build found them under; the mixer brings
// SDL2 and FluidSynth its OpenMP runtime along.
bool Load() {
    void* fluid = dlopen(TESS_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
    void* mixer = dlopen(TESS_SDL2_MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
    void* alsa = dlopen(TESS_ASOUND_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!fluid || !mixer || !alsa) return false;
    bool found = true;
#define TESS_FIND(name) found = Find(library, #name, name) && found;
    void* library = fluid;
    TESS_FLUID_FUNCTIONS(TESS_FIND)
    library = mixer;
    TESS_MIXER_FUNCTIONS(TESS_FIND)
    library = alsa;
    TESS_ALSA_FUNCTIONS(TESS_FIND)
#undef TESS_FIND
    Find(fluid, "omp_set_num_threads", omp_set_num_threads);
    return found;
}

} // namespace

bool LoadSoundLibraries() {
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

} // namespace tess
