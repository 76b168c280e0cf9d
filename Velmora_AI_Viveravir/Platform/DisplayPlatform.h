#pragma once

// The windows use the xcb platform: on a Wayland session with XWayland the
// floating panels, banners and the hot key need X11.
namespace DisplayPlatform {

// Sets QT_QPA_PLATFORM=xcb when the session is Wayland, XWayland is there and
// the user has not chosen a platform. Call before the application object.
void preferXcb();

// Whether any display is reachable (X11 or Wayland), or an offscreen/virtual
// platform was asked for.
bool hasDisplay();

} // namespace DisplayPlatform
