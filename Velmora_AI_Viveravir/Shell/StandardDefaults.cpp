/*
 * Hands out one defaults store for the whole process, made on the first call and never deleted, so
 * the reference stays valid through shutdown.
 */
#include "StandardDefaults.h"

#include "Platform/AppPaths.h"
#include "Platform/UserDefaults.h"

UserDefaults &standardUserDefaults()
{
    static UserDefaults *defaults = new UserDefaults(AppPaths::forProduct(QStringLiteral("Velmora")).userDefaultsFile());
    return *defaults;
}
