#include "Foundation/DurationLabel.h"

#include <gtest/gtest.h>

TEST(DurationLabelTest, ShortDurationLabel)
{
    const std::pair<qint64, const char *> cases[] = {{0, "1 sec"},     {-5, "1 sec"},   {59, "59 sec"},         {60, "1 min"},
                                                     {61, "2 min"},    {3540, "59 min"}, {3541, "1 hr"},        {3600, "1 hr"},
                                                     {3601, "1 hr 1 min"}, {7199, "2 hr"}, {7201, "2 hr 1 min"}, {90000, "25 hr"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(shortDurationLabel(seconds), QString::fromUtf8(text)) << seconds;
}
