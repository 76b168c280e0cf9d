#pragma once

#include <QGuiApplication>
#include <memory>

// The process's one application object. It is a widget application, as the
// tray item's menu is a widget; callers see it as the GUI application it is.
std::unique_ptr<QGuiApplication> createApplication(int &argc, char **argv);
