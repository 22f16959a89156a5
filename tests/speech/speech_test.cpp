// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud: what each tutor says in each language, a key cutting a sentence short,
// and speech leaving the screen, the other events and the clock as they are without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "common/language.h"
#include "common/spoken.h"
#include "tests/support/session.h"

namespace slate {
namespace {

using testing::Session;

// Short lessons, each a few steps of a tutor, and the worksheet printers' questions.
struct Lesson {
  const char* program;
  const char* keys;
};
constexpr Lesson lessons[] = {
    {"longquo", "32{ENTER}310816"},      // 172 / 2 worked right: 0, 8, remainder 1, 6
    {"longquo", "42{ENTER}31086 000 "},  // answers only: one right, one wrong, the summary
    {"pointquo", "32{ENTER}3106"},       // a decimal problem, two of its steps
    {"groupquo", "33{ENTER}1 2"},        // 7 / 7 answered right
    {"groupquo", "45{ENTER}1234"},       // the Speed Drill
    {"quosheet", " 316yn"},              // a worksheet's questions, asked again
    {"tablesheet", " 1"},                // the facts worksheet, before it prints
};

struct LessonRun {
  std::vector<std::string> said, other_events;
  std::vector<double> other_times;
  std::vector<std::string> screen;
  double clock = 0;
};

LessonRun run(const Lesson& lesson, bool speaking) {
  Session s(lesson.keys);
  s.console.set_speaking(speaking);
  s.run(lesson.program);
  LessonRun r;
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    if (s.events[i].rfind("say ", 0) == 0) {
      r.said.push_back(s.events[i].substr(4));
    } else {
      r.other_events.push_back(s.events[i]);
      r.other_times.push_back(s.event_times[i]);
    }
  }
  r.screen = s.text();
  r.clock = s.device.now();
  return r;
}

// The numbers a sentence names, in order of size: the same in every language's sentence.
std::vector<std::string> numbers_in(std::string_view sentence) {
  std::vector<std::string> numbers;
  std::string digits;
  for (char c : std::string(sentence) + " ") {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (!digits.empty()) {
      numbers.push_back(digits);
      digits.clear();
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

class SpeechLessons : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { set_language(*find_language("en")); }
};

TEST_P(SpeechLessons, EachTutorSaysItsStepsInTheLanguageWithTheNumbersOfTheEnglish) {
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(std::string(lesson.program) + " " + lesson.keys);
    set_language(*find_language("en"));
    const LessonRun english = run(lesson, true);
    set_language(*find_language(GetParam()));
    const LessonRun spoken = run(lesson, true), silent = run(lesson, false);
    ASSERT_FALSE(spoken.said.empty());
    ASSERT_EQ(spoken.said.size(), english.said.size());
    for (std::size_t i = 0; i < spoken.said.size(); ++i) {
      EXPECT_EQ(numbers_in(spoken.said[i]), numbers_in(english.said[i])) << spoken.said[i];
      // A praise word alone may be the same word in two languages.
      if (GetParam() != "en" && english.said[i].find(' ') != std::string::npos) {
        EXPECT_NE(spoken.said[i], english.said[i]) << "untranslated";
      }
      // The screen's shorthand reads badly aloud.
      for (const char* shorthand : {"'s in", " R ", " x", "<", "("})
        EXPECT_EQ(spoken.said[i].find(shorthand), std::string::npos) << spoken.said[i];
    }
    // Speech adds its sentences and nothing else.
    EXPECT_TRUE(silent.said.empty());
    EXPECT_EQ(spoken.other_events, silent.other_events);
    EXPECT_EQ(spoken.other_times, silent.other_times);
    EXPECT_EQ(spoken.screen, silent.screen);
    EXPECT_EQ(spoken.clock, silent.clock);
  }
}

std::vector<std::string> all_languages() {
  std::vector<std::string> codes;
  for (const Catalog* c : languages()) codes.emplace_back(c->code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SpeechLessons, ::testing::ValuesIn(all_languages()),
                         [](const auto& info) { return info.param; });

TEST(SpeechSentences, AreWhatATeacherSays) {
  const struct {
    const char* language;
    Lesson lesson;
    std::vector<std::string> said;
  } cases[] = {
      {"en",
       lessons[0],
       {"Which would you like? Type its number.", "How many problems would you like?",
        "How many digits should the dividend have, from 3 to 5?",
        "How many digits should the divisor have, from 1 to 2?", "172 divided by 2. You may press C for a skip count.",
        "How many times does 2 go into 1?", "How many times does 2 go into 17?", "What is 17 minus 16?",
        "How many times does 2 go into 12?", "Great, Anna! The answer is 86. Press the space bar to go on."}},
      {"de",
       lessons[0],
       {"Was möchtest du machen? Tippe die Nummer.", "Wie viele Aufgaben möchtest du rechnen?",
        "Wie viele Stellen soll der Dividend haben, von 3 bis 5?",
        "Wie viele Stellen soll der Divisor haben, von 1 bis 2?",
        "172 geteilt durch 2. Mit der Taste C bekommst du die Einmaleinsreihe.", "Wie oft passt die 2 in die 1?",
        "Wie oft passt die 2 in die 17?", "Wie viel ist 17 minus 16?", "Wie oft passt die 2 in die 12?",
        "Prima, Anna! Das Ergebnis ist 86. Drück die Leertaste, dann geht es weiter."}},
      {"en",
       lessons[1],
       {"Which would you like? Type its number.", "How many problems would you like?",
        "How many digits should the dividend have, from 3 to 5?",
        "How many digits should the divisor have, from 1 to 2?", "172 divided by 2", "Press Escape to start again.",
        "Great, Anna! The answer is 86. Press the space bar to go on.", "164 divided by 4",
        "Press Escape to start again.", "The answer is 41. Press the space bar to go on.",
        "You got 1 right out of 2 problems, Anna. That is 50 percent. Which would you like? Type its number."}},
  };
  for (const auto& c : cases) {
    set_language(*find_language(c.language));
    const LessonRun r = run(c.lesson, true);
    EXPECT_EQ(r.said, c.said) << c.language;
  }
  set_language(*find_language("en"));
}

TEST(SpeechSentences, DecimalsAreReadWithTheLanguagesWordForThePoint) {
  const struct {
    const char* language;
    const char* sentence;
  } cases[] = {{"en", "2 point 5 divided by 5"}, {"de", "2 Komma 5 geteilt durch 5"}};
  for (const auto& c : cases) {
    set_language(*find_language(c.language));
    EXPECT_EQ(spoken_division("2.5", "5"), c.sentence);
  }
  set_language(*find_language("en"));
}

// The Speed Drill speaks only its facts, and is timed as it is without speech.
TEST(SpeechDrill, SaysOnlyTheFactsAndKeepsItsTiming) {
  const LessonRun spoken = run(lessons[4], true), silent = run(lessons[4], false);
  ASSERT_FALSE(spoken.said.empty());
  for (const std::string& s : spoken.said)
    if (s.find("divided by") == std::string::npos) {
      EXPECT_EQ(s, "How many problems would you like?");
    }
  EXPECT_EQ(spoken.other_times, silent.other_times);
  EXPECT_EQ(spoken.clock, silent.clock);
}

// A device that hears what the console says to it.
struct Listener : HeadlessDevice {
  Listener() : HeadlessDevice(36000, "12-20-2026") { end_when_empty = false; }
  void say(std::string_view text, std::string_view language) override {
    heard.push_back(std::string(language) + ":" + std::string(text));
  }
  std::vector<std::string> heard;
};

TEST(SpeechKeys, SentencesGoWhenTheProgramWaitsAndAKeyCutsThemShort) {
  Listener device;
  Console console(device);
  console.say("Not heard: speaking is off.");
  console.poll_key();
  EXPECT_TRUE(device.heard.empty());

  console.set_speaking(true);
  console.say("7 divided by 2");
  console.say("Press the space bar.");
  EXPECT_TRUE(device.heard.empty()) << "nothing goes before the program waits";
  console.poll_key();
  EXPECT_EQ(device.heard, (std::vector<std::string>{"en:7 divided by 2. Press the space bar."}));
  console.poll_key();  // no key: the sentence goes on
  EXPECT_EQ(device.heard.size(), 1u);
  device.push_key("5");
  device.push_key("6");
  EXPECT_EQ(console.poll_key(), "5");
  EXPECT_EQ(device.heard.back(), "en:") << "the key stops the sentence";
  console.poll_key();
  EXPECT_EQ(device.heard.size(), 2u) << "one stop for one sentence";

  console.say("Great!");
  console.pause_until(0);
  EXPECT_EQ(device.heard.back(), "en:Great!") << "a pause lets it go too";
  console.set_speaking(false);
  EXPECT_EQ(device.heard.back(), "en:") << "switching off stops it";
}

TEST(SpeechMenu, StarSwitchesReadingAloudAndTheLastRowsSayIt) {
  const struct {
    const char* language;
    const char* keys;
    bool speaking;
    const char* row_23;
    int hellos_said;  // one each time it is switched on
  } cases[] = {
      {"en", "", false, "", 0},  // the English menu as it has always been
      {"en", "*", true, "  * reads aloud: on", 1},
      {"en", "**", false, "", 1},
      {"de", "", false, "  * Vorlesen: aus", 0},
      {"de", "*", true, "  * Vorlesen: an", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.keys);
    set_language(*find_language(c.language));
    Session s(c.keys);
    s.name("Anna").label("Room 5");
    s.run("menu");
    EXPECT_EQ(s.console.speaking(), c.speaking);
    std::string row = s.row(23);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.row_23);
    EXPECT_EQ(s.count_events("say " + spoken_hello("Anna")), c.hellos_said);
    const std::string prompt = fill(tr("Your choice (1-{last})? "), {{"last", "6"}});
    EXPECT_EQ(s.row(24).substr(2, prompt.size()), prompt) << "the prompt stays";
  }
  set_language(*find_language("en"));
}

TEST(SpeechMenu, InThePageTheStarIsRefusedAndNoLineStands) {
  Session s("*");
  s.name("Anna").label("Room 5");
  s.console.set_speaking(true);
  s.console.speech_key_on_menu = false;  // as the page has it: its own button decides
  s.run("menu");
  EXPECT_TRUE(s.console.speaking());
  EXPECT_EQ(s.beeps(), 1);
  EXPECT_EQ(s.row(23), std::string(40, ' '));
  EXPECT_EQ(s.count_events("say " + spoken_hello("Anna")), 1);
}

}  // namespace
}  // namespace slate
