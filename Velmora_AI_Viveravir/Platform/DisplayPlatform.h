#pragma once

// The windows use the xcb platform: on a Wayland session with XWayland the
// floating panels, banners and the hot key need X11.
namespace DisplayPlatform {

// Sets QT_QPA_PLATFORM=xcb when the session is Wayland, XWayland is there and
// the user has not chosen a platform. Call before the application object.
void preferXcb();

// Mesa's software rasteriser (the GL of a machine or virtual machine without
// a graphics driver, and of Xvfb) starts a thread for every core and splits
// each frame between them all: on a many-core machine most of what it then
// costs is those threads waking and waiting, for frames this small. With
// none of its own it draws on the thread that renders the window, which
// then waits on nobody: a recording's page costs a fifth less that way than
// on two threads. Sets LP_NUM_THREADS to `softwareRasterizerThreads` when the user
// has not set it. Only the software rasterisers read the variable, so a
// hardware GL is left as it is. Call before the application object: the
// rasteriser reads it once, when the GL first starts. Programs the
// application starts inherit it.
inline constexpr int softwareRasterizerThreads = 0;
void limitSoftwareRasterizerThreads();

// Whether the OpenGL that windows draw with is a software rasteriser
// (Mesa's llvmpipe or softpipe: Xvfb, a virtual machine without a graphics
// driver), by the renderer name of a context made and dropped for the
// question. False when no context can be made. Call after the application
// object, before the first window.
bool drawsInSoftware();
// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareRenderer(const char *renderer);

// Whether any display is reachable (X11 or Wayland), or an offscreen/virtual
// platform was asked for.
bool hasDisplay();

} // namespace DisplayPlatform
