// How the application's recogniser choice has pocketsphinx decode for each
// use: a meeting's two sides keep pace together with the lean search, and
// what no other side waits beside searches thoroughly.
#include "Recording/State/RecordingSetup.h"

#include <gtest/gtest.h>

TEST(RecordingSetupTest, PocketsphinxSearchesLeanlyOnlyForAMeetingsTwoLiveSides)
{
    using Use = SpeechRecognizerChoice::Use;
    using Search = PocketSphinxRecognizer::Search;
    using Segmenting = PocketSphinxRecognizer::Segmenting;
    struct Case
    {
        const char *name;
        Use use;
        Segmenting segmenting;
        Search search;
    };
    const Case cases[] = {
        {"the user's side", Use::live, Segmenting::atPauses, Search::lean},
        {"the far end", Use::liveFarEnd, Segmenting::wholeUtterance, Search::lean},
        {"a dictation", Use::dictation, Segmenting::atPauses, Search::thorough},
        {"a recovered recording", Use::recovery, Segmenting::atPauses, Search::thorough},
    };
    for (const Case &c : cases) {
        const PocketSphinxUse how = pocketSphinxUse(c.use);
        EXPECT_EQ(how.segmenting, c.segmenting) << c.name;
        EXPECT_EQ(how.search, c.search) << c.name;
    }
}
