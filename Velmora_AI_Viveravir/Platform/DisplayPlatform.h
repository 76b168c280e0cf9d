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
// costs is those threads waking and waiting, for frames this small. Sets
// LP_NUM_THREADS to `softwareRasterizerThreads` when the user has not set it.
// Only the software rasterisers read the variable, so a hardware GL is left
// as it is. Call before the application object: the rasteriser reads it once,
// when the GL first starts. Programs the application starts inherit it.
inline constexpr int softwareRasterizerThreads = 2;
void limitSoftwareRasterizerThreads();

// Whether any display is reachable (X11 or Wayland), or an offscreen/virtual
// platform was asked for.
bool hasDisplay();

} // namespace DisplayPlatform
