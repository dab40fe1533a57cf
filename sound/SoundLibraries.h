#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <omp.h>

// FluidSynth, SDL2_mixer (with SDL2) and ALSA are opened when the sound gets
// ready rather than linked to the program: with what they pull in they are
// some forty libraries, and loading them at exec would stand between the start
// and the first frame. Every function of theirs that the sound code calls is a
// pointer here under the function's own name, so that inside namespace tess a
// call reads as the library's own call.
#define TESS_FLUID_FUNCTIONS(X)                                                                              \
    X(new_fluid_settings)                                                                                    \
    X(delete_fluid_settings)                                                                                 \
    X(fluid_settings_setint)                                                                                 \
    X(fluid_settings_setnum)                                                                                 \
    X(new_fluid_synth)                                                                                       \
    X(delete_fluid_synth)                                                                                    \
    X(fluid_set_log_function)                                                                                \
    X(new_fluid_defsfloader)                                                                                 \
    X(fluid_sfloader_set_callbacks)                                                                          \
    X(fluid_synth_add_sfloader)                                                                              \
    X(fluid_synth_sfload)                                                                                    \
    X(fluid_synth_sfunload)                                                                                  \
    X(fluid_synth_all_notes_off)                                                                             \
    X(fluid_synth_cc)                                                                                        \
    X(fluid_synth_channel_pressure)                                                                          \
    X(fluid_synth_get_active_voice_count)                                                                    \
    X(fluid_synth_key_pressure)                                                                              \
    X(fluid_synth_noteoff)                                                                                   \
    X(fluid_synth_noteon)                                                                                    \
    X(fluid_synth_pitch_bend)                                                                                \
    X(fluid_synth_program_change)                                                                            \
    X(fluid_synth_sysex)                                                                                     \
    X(fluid_synth_system_reset)                                                                              \
    X(fluid_synth_write_s16)

#define TESS_MIXER_FUNCTIONS(X)                                                                              \
    X(SDL_GetCurrentAudioDriver)                                                                             \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_RWFromConstMem)                                                                                    \
    X(SDL_ResetHint)                                                                                         \
    X(SDL_SetHint)                                                                                           \
    X(SDL_SetHintWithPriority)                                                                               \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_FreeChunk)                                                                                         \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_HookMusic)                                                                                         \
    X(Mix_LoadWAV_RW)                                                                                        \
    X(Mix_OpenAudioDevice)                                                                                   \
    X(Mix_PlayChannel)                                                                                       \
    X(Mix_SetPostMix)

#define TESS_ALSA_FUNCTIONS(X) X(snd_lib_error_set_handler)

namespace tess {

#define TESS_SOUND_POINTER(name) inline decltype(&::name) name = nullptr;
TESS_FLUID_FUNCTIONS(TESS_SOUND_POINTER)
TESS_MIXER_FUNCTIONS(TESS_SOUND_POINTER)
TESS_ALSA_FUNCTIONS(TESS_SOUND_POINTER)
// FluidSynth's OpenMP runtime, when it was built with one; null otherwise.
TESS_SOUND_POINTER(omp_set_num_threads)
#undef TESS_SOUND_POINTER

// Opens the libraries and fills the pointers, once, from whichever thread asks
// first; later calls wait for that and give its outcome. False when a library
// or a function is missing: the game then plays silently.
bool LoadSoundLibraries();

} // namespace tess
