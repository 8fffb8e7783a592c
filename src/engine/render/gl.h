#pragma once
// Private to the renderer: the OpenGL ES 3.0 entry points and the little
// bookkeeping the GL-owning classes share. Never include from a public header.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace engine::gl {

// True while a Display holds a current ES 3 context on this thread.
bool HasContext();
// Grows each time a context is made; GL names from an older context are void.
std::uint32_t ContextGeneration();
// Called by the Display when it makes or drops its context.
void ContextCreated();
void ContextDestroyed();

// Binds a framebuffer to draw into (GL_FRAMEBUFFER or GL_DRAW_FRAMEBUFFER). A software
// rasteriser keeps each pass it has queued, binned, until it takes that pass's slot again, and
// opens more slots the further the game runs ahead of it: a turn to another framebuffer first
// lets the pass before the one that ends now finish, so no more than two stay queued.
void BindFramebuffer(GLenum target, GLuint framebuffer);
// Counts the triangles of a draw into the bound framebuffer. A pass of many is ended there, as
// a turn to another framebuffer would end it, so each slot holds a part of it: what it draws is
// the same.
void Drew(long long triangles);
// Passes ended so far, each a flush that wakes the driver's threads and a wait for the one before.
std::uint64_t PassesEnded();

// Links a program from two compiled stages and deletes the stages. Answers the program, or 0
// with the linker's message in `log` when it does not link.
GLuint LinkProgram(GLuint vertex, GLuint fragment, std::string& log);

}  // namespace engine::gl
