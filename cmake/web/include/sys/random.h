// <sys/random.h> for the web build: emscripten's compatibility copy names size_t before any
// header of its own has declared it.
#pragma once

#include <stddef.h>

#include_next <sys/random.h>
