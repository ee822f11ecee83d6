// Reading play scripts: every step, quoting and comments, and a bad line's number and reason.

#include "app/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Parses a script that should be good and reports the parser's line and message if it is not. A
// function that returns a value cannot use ASSERT, so after a failure the caller gets an empty
// Script; tests that index its steps check the count first.
Script ParseOk(const std::string& source) {
    ScriptParseError error;
    auto script = ScriptParser::Parse(source, "test", error);
    EXPECT_TRUE(script) << "line " << error.line << ": " << error.message;
    return script.value_or(Script{});
}

TEST(ScriptParser, ReadsEveryStepWithItsLineAndText) {
    const Script script = ParseOk(R"(# Boot to the menu, then play a little
wait 2.5
frames 3

until scene MainMenu 10
until pref Level 3
until pref Level 3 5
click btn_Play
click btnSelectLevel 5
tap 640 360
drag 100 100 300 120 0.5
slider SensitivitySlider 1.5
stick -0.5 1 2
fire on
tilt 0 -0.5 -0.8
gyro off
key Escape
pause
resume
ads nofill
network off
expect scene MainMenu
expect active Panel
expect inactive Panel
expect text GunAmmo "Ammo :41/950"
expect pref NextShowingAdsDateTime
expect log "Scene 'MainMenu' loaded"
expect timescale 0
dump scene.json
screenshot shot.png
quit)");
    // One entry for each step in script order; the comment and the blank line have none. Quoted
    // text is a single argument without its quotes, and numbers stay as the words written.
    const std::vector<std::pair<std::string, Words>> expected = {
        {"wait", {"2.5"}},
        {"frames", {"3"}},
        {"until", {"scene", "MainMenu", "10"}},
        {"until", {"pref", "Level", "3"}},
        {"until", {"pref", "Level", "3", "5"}},
        {"click", {"btn_Play"}},
        {"click", {"btnSelectLevel", "5"}},
        {"tap", {"640", "360"}},
        {"drag", {"100", "100", "300", "120", "0.5"}},
        {"slider", {"SensitivitySlider", "1.5"}},
        {"stick", {"-0.5", "1", "2"}},
        {"fire", {"on"}},
        {"tilt", {"0", "-0.5", "-0.8"}},
        {"gyro", {"off"}},
        {"key", {"Escape"}},
        {"pause", {}},
        {"resume", {}},
        {"ads", {"nofill"}},
        {"network", {"off"}},
        {"expect", {"scene", "MainMenu"}},
        {"expect", {"active", "Panel"}},
        {"expect", {"inactive", "Panel"}},
        {"expect", {"text", "GunAmmo", "Ammo :41/950"}},
        {"expect", {"pref", "NextShowingAdsDateTime"}},
        {"expect", {"log", "Scene 'MainMenu' loaded"}},
        {"expect", {"timescale", "0"}},
        {"dump", {"scene.json"}},
        {"screenshot", {"shot.png"}},
        {"quit", {}},
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same count.
    ASSERT_EQ(script.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.steps[i].verb, expected[i].first) << i;
        EXPECT_EQ(script.steps[i].args, expected[i].second) << i;
    }
    // Lines count from 1 and include those that give no step: comment 1, wait 2, frames 3, blank
    // 4, until 5.
    EXPECT_EQ(script.steps[0].line, 2);
    EXPECT_EQ(script.steps[2].line, 5);   // the blank line is counted
    EXPECT_EQ(script.steps[2].text, "until scene MainMenu 10");
    // An until's last word is its timeout only past what the condition takes.
    EXPECT_EQ(ScriptParser::ConditionLength(script.steps[3].args), 3u);
    // Here the words are pref, Level, 3 and 5: the condition takes three, which leaves 5 as the
    // timeout. In the step before, the 3 is the value awaited and there is no timeout.
    EXPECT_EQ(ScriptParser::ConditionLength(script.steps[4].args), 3u);
    // A scene condition takes two words, so the 10 is left over as the timeout.
    EXPECT_EQ(ScriptParser::ConditionLength(script.steps[2].args), 2u);
}

// Calls Split directly, which cuts a line into words without judging the step, so the lines need
// not be valid steps.
TEST(ScriptParser, QuotesHoldSpacesAndCommentsEndTheLine) {
    struct Case {
        const char* line;
        Words words;
        // Null where the case checks the words alone.
        const char* text;   // the step as logged
    };
    // A backslash inside quotes keeps the next quote or backslash as a plain character, and a
    // quoted part touching other letters joins them into one word. Empty quotes still make a word.
    // A tab separates words yet stays in the logged text, while outer blanks, the comment and a
    // closing carriage return are dropped. A line with only a comment succeeds with no words.
    const Case cases[] = {
        {R"(expect text Title "Level 1 of 24")", {"expect", "text", "Title", "Level 1 of 24"}, R"(expect text Title "Level 1 of 24")"},
        {R"(expect text Title "")", {"expect", "text", "Title", ""}, R"(expect text Title "")"},
        {R"(expect text Quote "say \"hi\" \\o/")", {"expect", "text", "Quote", R"(say "hi" \o/)"}, nullptr},
        {R"(expect log "# not a comment" # a comment)", {"expect", "log", "# not a comment"}, R"(expect log "# not a comment")"},
        {"  click\tbtn_Play   # press Play", {"click", "btn_Play"}, "click\tbtn_Play"},
        {R"(click a"b c"d)", {"click", "ab cd"}, nullptr},
        {"# only a comment", {}, ""},
        {"wait 1\r", {"wait", "1"}, "wait 1"},
    };
    for (const Case& c : cases) {
        Words words;
        std::string text, why;
        ASSERT_TRUE(ScriptParser::Split(c.line, words, text, why)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
        // Comparing a std::string with a null pointer would be undefined, so those cases skip the
        // check.
        if (c.text) {
            EXPECT_EQ(text, c.text) << c.line;
        }
    }
}

// One bad line makes the whole parse fail, even with good steps around it.
TEST(ScriptParser, ABadLineIsReportedWithItsNumberAndWhy) {
    struct Case {
        const char* line;
        const char* message;   // contained in the error
    };
    // Many entries hold just the part of the message that matters to them. Several sit just past a
    // limit: 86400.5 seconds against 86400, or 5184001 frames against 5184000. A timeout of 0 is
    // refused although wait accepts a range from 0. In the last entry the quotes keep the leading
    // space in the word, and a number may not start with one.
    const Case cases[] = {
        {"clik btn_Play", "unknown step 'clik'"},
        {"wait", "wait takes S (seconds) (got 0 arguments)"},
        {"wait soon", "wait S must be a number of seconds from 0 to 86400, not 'soon'"},
        {"wait -1", "not '-1'"},
        {"wait nan", "not 'nan'"},
        {"frames 1.5", "frames N must be a whole number"},
        {"until", "until takes a condition"},
        {"until weather sunny", "'weather' is not a condition"},
        {"until scene MainMenu never", "until TIMEOUT must be a positive number of seconds, at most 86400, not 'never'"},
        {"until scene MainMenu 0", "until TIMEOUT must be a positive number"},
        {"until scene MainMenu 5 6", "until scene: too many arguments"},
        {"click", "click takes NAME [ARG] (got 0 arguments)"},
        {"click a b c", "(got 3 arguments)"},
        {"tap 10", "tap takes X Y"},
        {"tap left 10", "tap X must be a number of pixels from -100000 to 100000, not 'left'"},
        {"drag 1 2 3 4 x", "drag S must be a number of seconds"},
        {"slider Volume loud", "slider VALUE must be a number from -1000000 to 1000000, not 'loud'"},
        {"stick 1.5 0", "stick X must be a number from -1 to 1, not '1.5'"},
        {"stick 0 -2", "stick Y must be a number from -1 to 1"},
        {"fire yes", "fire takes on or off, not 'yes'"},
        {"gyro", "gyro takes on or off (got 0 arguments)"},
        {"network maybe", "network takes on or off, not 'maybe'"},
        {"tilt 0 0 down", "tilt Z must be a number of g from -16 to 16, not 'down'"},
        {"key Esc", "there is no key named 'Esc'"},
        {"pause now", "pause takes no arguments"},
        {"ads sometimes", "ads MODE must be one of fill, nofill, fail, early-close, precache, not 'sometimes'"},
        {"expect", "expect takes a condition"},
        {"expect scene", "scene needs scene NAME"},
        {"expect text Title", "text needs text NAME TEXT"},
        {"expect text Title a b", "expect text: too many arguments"},
        {"expect pref A 1 2", "expect pref: too many arguments"},
        {"expect timescale fast", "timescale V must be a number"},
        {"expect lines Over", "lines needs lines TEXT N"},
        {"expect lines Over 1.5", "lines TEXT N must be a whole number of lines"},
        {"expect inside Icon middle", "EDGE is left, right, top, bottom or edge (any), not 'middle'"},
        {"expect apart Icon", "apart needs apart NAME NAME"},
        {"dump", "dump takes FILE"},
        {"screenshot a b", "screenshot takes FILE"},
        {"expect text Title \"open", "a quote is not closed"},
        // Numbers past what a step can mean, that a cast would make nonsense of or that would
        // wait for ever.
        {"frames 1e300", "frames N must be a whole number from 0 to 5184000, not '1e300'"},
        {"frames 1e19", "not '1e19'"},
        {"frames 5184001", "not '5184001'"},
        {"wait 1e300", "wait S must be a number of seconds from 0 to 86400"},
        {"wait 86400.5", "not '86400.5'"},
        {"until scene MainMenu 1e9", "until TIMEOUT must be a positive number of seconds, at most 86400"},
        {"stick 0 0 1e300", "stick S must be a number of seconds"},
        {"drag 0 0 0 0 1e300", "drag S must be a number of seconds"},
        {"tap 1e39 0", "tap X must be a number of pixels from -100000 to 100000, not '1e39'"},
        {"drag 0 0 0 -1e39", "drag Y2 must be a number of pixels"},
        {"slider Volume 1e39", "slider VALUE must be a number from -1000000 to 1000000"},
        {"tilt 0 1e39 0", "tilt Y must be a number of g from -16 to 16"},
        {"wait \" 1\"", "not ' 1'"},
    };
    for (const Case& c : cases) {
        ScriptParseError error;
        // Puts the bad line third, between good lines, so the expected number differs from both
        // the first line and the last, and is right only if the comment line is counted.
        const std::string source = std::string("# header\nwait 1\n") + c.line + "\nquit\n";
        EXPECT_FALSE(ScriptParser::Parse(source, "test", error)) << c.line;
        EXPECT_EQ(error.line, 3) << c.line;
        // Looks for the expected words anywhere in the message, so an entry need not repeat the
        // whole of it.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.line << " gave: " << error.message;
    }
}

// Unlike the table above, these messages are compared whole, so an escape that is missing or
// doubled fails the test.
TEST(ScriptParser, ANulInANumberIsRefusedAndControlCharactersAreEchoedEscaped) {
    struct Case {
        // A std::string, because a plain character pointer would end at the NUL and lose the rest
        // of the line.
        std::string line;
        const char* message;   // the error, whole
    };
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded NUL. In the messages the doubled backslash
    // stands for one visible backslash, so a NUL shows as the four characters \x00. The carriage
    // return in the last entry is inside the quotes, so it belongs to the word and is not taken
    // for a line ending.
    const Case cases[] = {
        {"frames 1\0garbage"s, "frames N must be a whole number from 0 to 5184000, not '1\\x00garbage'"},
        {"tap 10 \"5\0\""s, "tap Y must be a number of pixels from -100000 to 100000, not '5\\x00'"},
        {"key \"\x1b[2J\x07\""s, "key: there is no key named '\\x1b[2J\\x07'"},
        {"clik\x1b]0;title\x07"s, "unknown step 'clik\\x1b]0;title\\x07'"},
        {"wait \"1\r\""s, "wait S must be a number of seconds from 0 to 86400, not '1\\x0d'"},
    };
    for (const Case& c : cases) {
        ScriptParseError error;
        // Printable keeps raw control characters out of the test's own failure output.
        EXPECT_FALSE(ScriptParser::Parse(c.line + "\n", "test", error)) << ScriptParser::Printable(c.line);
        EXPECT_EQ(error.message, c.message);
    }
    // A step that parses is logged and reported as written, escaped the same way.
    const Script script = ParseOk("expect text Title \"a\x1b[31mb\"\t# red\n");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].args[2], "a\x1b[31mb") << "the text compared is the one written";
    // The argument keeps the raw escape byte while the logged text shows it as \x1b; the tab and
    // the comment after the closing quote are gone.
    EXPECT_EQ(script.steps[0].text, "expect text Title \"a\\x1b[31mb\"");
    // Tabs and the two-byte UTF-8 letters pass through unchanged; the delete character, 0x7f, is
    // escaped.
    EXPECT_EQ(ScriptParser::Printable("tab\tand \xC3\xA9t\xC3\xA9\x7f"), "tab\tand \xC3\xA9t\xC3\xA9\\x7f");
}

// Had the three mark bytes stayed, they would be part of the first verb and the step would be
// unknown. The script also uses CRLF line endings, which must not end up in the words.
TEST(ScriptParser, ALeadingByteOrderMarkIsSkipped) {
    const Script script = ParseOk("\xEF\xBB\xBFwait 1\r\nquit\r\n");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].verb, "wait");
    EXPECT_EQ(script.steps[0].line, 1);
    // Only at the start: elsewhere it is part of a word, as any other bytes are.
    ScriptParseError error;
    EXPECT_FALSE(ScriptParser::Parse("wait 1\n\xEF\xBB\xBFquit\n", "test", error));
    EXPECT_EQ(error.line, 2);
}

// ParseOk also returns an empty Script after a failed parse, so it is the expectation inside it
// that tells a valid empty script from a refused one.
TEST(ScriptParser, AnEmptyScriptHasNoSteps) {
    EXPECT_TRUE(ParseOk("").steps.empty());
    EXPECT_TRUE(ParseOk("\n# nothing\n\n").steps.empty());
}

} // namespace
