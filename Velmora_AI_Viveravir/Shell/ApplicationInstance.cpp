/*
 * Builds the QApplication; argc and argv must outlive it.
 */
#include "ApplicationInstance.h"

#include <QApplication>

std::unique_ptr<QGuiApplication> createApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
