/*
 * Builds the shared preferences on first use and never destroys them, so callers during exit still
 * find them.
 */
#include "StandardDefaults.h"

#include "Foundation/AppPaths.h"
#include "Foundation/UserDefaults.h"

UserDefaults &standardUserDefaults()
{
    static UserDefaults *defaults = new UserDefaults(AppPaths::forProduct(QStringLiteral("Velmora")).userDefaultsFile());
    return *defaults;
}
