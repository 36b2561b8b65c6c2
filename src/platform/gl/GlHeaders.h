#pragma once

// The one place that brings in the OpenGL 3.3 core API. Mesa (and every desktop driver through
// GLVND) exports the 3.3 entry points, so they are called directly rather than loaded by hand.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
