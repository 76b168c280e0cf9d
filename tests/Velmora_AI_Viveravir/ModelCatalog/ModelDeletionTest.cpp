/*
 * Runs real downloads from the fixture's mirror to check that a deletion is remembered and that it
 * is refused during a run. The first test deletes the summary model, then builds a second state
 * over the same models folder and compares the mirror's request count before and after its run.
 * The second calls deleteModel() while the run begun by startIfNeeded() is still active.
 */
#include "DownloadFixture.h"

#include "ModelCatalog/ModelFolders.h"

#include <QFileInfo>

using Engine = ModelDownloadState::Engine;
using Status = ModelDownloadState::EngineStatus;

class ModelDeletionTest : public DownloadFixture
{
};

// A model the user deleted stays deleted across launches, however often the
// application resumes its downloads, until the user asks for it again.
TEST_F(ModelDeletionTest, ADeletedModelStaysDeletedUntilAskedForAgain)
{
    {
        auto state = makeState();
        state->startIfNeeded();
        ASSERT_TRUE(waitForRun(*state));
        ASSERT_TRUE(state->isComplete());

        ASSERT_TRUE(state->deleteModel(Engine::summary));
        EXPECT_FALSE(QFileInfo::exists(state->localFolder(Engine::summary)));
        EXPECT_TRUE(state->engineFilesPresent(Engine::transcription)) << "only the chosen model goes";
        EXPECT_EQ(state->summaryStatus(), Status::queued);
        EXPECT_FALSE(state->isReady(Engine::summary));
        EXPECT_FALSE(state->isComplete());
        EXPECT_TRUE(state->transcriptionReady());
    }
    // The relaunch below reads defaults.ini through a second UserDefaults, so the removal has to
    // be in the file by then.
    defaults->sync();

    const int requestsBefore = int(mirror.requests().size());
    UserDefaults reread(tempFile(QStringLiteral("defaults.ini")));
    auto relaunched = std::make_unique<ModelDownloadState>(reread, ModelFolders(modelsDir, catalog), services);
    EXPECT_TRUE(relaunched->isRemoved(Engine::summary));
    relaunched->startIfNeeded();
    ASSERT_TRUE(waitForRun(*relaunched));
    EXPECT_EQ(int(mirror.requests().size()), requestsBefore) << "the launch's resume fetched the deleted model again";
    EXPECT_EQ(relaunched->summaryStatus(), Status::queued);
    EXPECT_TRUE(relaunched->transcriptionReady()) << "the speech model on disk still opens recording";

    // Asking for the model by name lifts the removal mark, which startIfNeeded() above respected.
    relaunched->downloadModel(Engine::summary);
    ASSERT_TRUE(waitForRun(*relaunched));
    EXPECT_FALSE(relaunched->isRemoved(Engine::summary));
    EXPECT_EQ(relaunched->summaryStatus(), Status::complete);
    EXPECT_TRUE(relaunched->isComplete());
}

TEST_F(ModelDeletionTest, NothingIsDeletedWhileADownloadRuns)
{
    auto state = makeState();
    state->startIfNeeded();
    // The run has to be active as soon as startIfNeeded() returns, or the refusal below would
    // prove nothing.
    ASSERT_TRUE(state->hasActiveRun());
    EXPECT_FALSE(state->deleteModel(Engine::summary));
    EXPECT_FALSE(state->isRemoved(Engine::summary));
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
}
