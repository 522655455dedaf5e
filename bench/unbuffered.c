/* Preloaded into the game by bench/latency.sh: the file SDL's "disk" audio
 * driver writes (SDL_DISKAUDIOFILE) is opened unbuffered, so each buffer the
 * device hands over is in the file at that moment instead of when stdio
 * would flush it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static FILE* unbuffered(FILE* f, const char* path)
{
    const char* audio = getenv("SDL_DISKAUDIOFILE");
    if (f != NULL && audio != NULL && strcmp(path, audio) == 0) {
        setvbuf(f, NULL, _IONBF, 0);
    }
    return f;
}

FILE* fopen(const char* path, const char* mode)
{
    FILE* (*real)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    return unbuffered(real(path, mode), path);
}

FILE* fopen64(const char* path, const char* mode)
{
    FILE* (*real)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen64");
    return unbuffered(real(path, mode), path);
}
