// The run's shared services: owned by one object, reachable while it lives.
#include "Foundation/AppPaths.h"
#include "Foundation/UserDefaults.h"
#include "Participants/AvatarPhotoLoader.h"
#include "Shell/ProcessServices.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <optional>

class ProcessServicesTest : public TempDirTest
{
};

TEST_F(ProcessServicesTest, TheRunsServicesAreInstalledForTheirOwnersLifeOnly)
{
    ASSERT_EQ(AvatarPhotoLoader::installed(), nullptr);
    const AppPaths paths(tempPath() + QStringLiteral("/data"), tempPath() + QStringLiteral("/config"));
    {
        std::optional<ProcessServices> services(std::in_place, paths);
        EXPECT_NE(AvatarPhotoLoader::installed(), nullptr);
        // The preferences are the run's own file, not a user's.
        services->defaults().setString(QStringLiteral("probe"), QStringLiteral("x"));
        services->defaults().sync();
        EXPECT_TRUE(QFileInfo::exists(paths.userDefaultsFile()));
        // Free functions go nowhere once the owner is gone, so a late report
        // from a worker cannot reach a destroyed reporter.
        trackEvent(QStringLiteral("Probe"));
        captureError({QStringLiteral("Probe"), QStringLiteral("during")}, AppLog::Category::app);
        services.reset();
        EXPECT_EQ(AvatarPhotoLoader::installed(), nullptr);
    }
    trackEvent(QStringLiteral("Probe"));
    captureError({QStringLiteral("Probe"), QStringLiteral("after")}, AppLog::Category::app);
}
