// SPDX-License-Identifier: GPL-3.0-or-later
// Slate in a web page: the menu and every program it starts, run by the suite's own loop
// as on the desktop; the page hears of each program that starts.
// The page's files live in the browser's storage, mounted as the working directory by
// the page's script before this starts.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/registry.h"
#include "app/suite.h"
#include "common/console.h"
#include "common/handover.h"
#include "common/language.h"
#include "common/language_pack.h"
#include "common/taps.h"
#include "common/text_grid.h"
#include "common/utf8.h"
#include "generated/suite_programs.h"
#include "menu/handover.h"
#include "platform/web/web_device.h"
#include "platform/web/web_keys.h"

// clang-format off
EM_JS(void, slate_js_program, (const char* name), {
  Module.slatePage.program(UTF8ToString(name));
});
// The languages the page asks for, best first, separated by ':' (the one chosen in this
// browser, else the browser's own), for main to take the first it ships.
EM_JS(void, slate_js_languages, (char* out, int size), {
  stringToUTF8(Module.slatePage.languages(), out, size);
});
EM_JS(void, slate_js_notation, (const char* name), {
  Module.slatePage.notation(UTF8ToString(name));
});
// Fetches lang/CODE.bin beside the page (cached by the browser as the page's other files),
// kept for slate_js_take_pack; its size in bytes, or -1 when it cannot be had.
EM_ASYNC_JS(int, slate_js_fetch_pack, (const char* code), {
  return await Module.slatePage.fetchPack(UTF8ToString(code));
});
// The fetched pack's bytes into OUT, which holds them.
EM_JS(void, slate_js_take_pack, (char* out), {
  HEAPU8.set(Module.slatePage.takePack(), out);
});
// The pack of CODE could not be had, for WHY: the page says so, once.
EM_JS(void, slate_js_pack_failed, (const char* code, const char* why), {
  Module.slatePage.packFailed(UTF8ToString(code), UTF8ToString(why));
});
// The texts of the page itself follow the language CODE.
EM_JS(void, slate_js_language, (const char* code), {
  Module.slatePage.language(UTF8ToString(code));
});
EM_JS(void, slate_js_stopped, (int status), {
  Module.slatePage.stopped(status);
});
// The child of LABEL and NAME (as the menu asked them) is in program NAME now; TUTOR when
// it keeps results, so the class server shows the child at work (web/slate_class.js).
EM_JS(void, slate_js_playing, (const char* program, int tutor, const char* label, const char* name), {
  Module.slateClass.playing(UTF8ToString(program), tutor !== 0, UTF8ToString(label), UTF8ToString(name));
});
// A test lesson just recorded, as JSON, for the class server (web/slate_class.js): 1 when
// it was sent or no server is asked, 0 when it is kept to be sent later.
EM_ASYNC_JS(int, slate_js_lesson_recorded, (const char* json), {
  return await Module.slateClass.lessonRecorded(UTF8ToString(json));
});
// The work the teacher set for the child of LABEL and NAME, from the class server
// (web/slate_class.js), as the line parse_assigned_lesson reads: "" when none is set, the
// page came from no server, or the server does not answer in a moment.
EM_ASYNC_JS(void, slate_js_assignment, (const char* label, const char* name, char* out, int size), {
  stringToUTF8(await Module.slateClass.assignment(UTF8ToString(label), UTF8ToString(name)), out, size);
});
// clang-format on

namespace {

// A language's texts and pictures come from its pack, fetched when it is chosen.
bool load_pack(const slate::Catalog& language) {
  const std::string code(language.code);
  const int size = slate_js_fetch_pack(code.c_str());
  if (size < 0) return false;  // said by the page
  std::string bytes(static_cast<std::size_t>(size), '\0');
  slate_js_take_pack(bytes.data());
  std::string why;
  if (slate::install_language_pack(std::move(bytes), &why)) return true;
  slate_js_pack_failed(code.c_str(), why.c_str());
  return false;
}

// The device outlives main: the page keeps showing its frame and asks it for the text.
slate::WebDevice* the_device = nullptr;
// The handover block of the run, and the notation the page chose (none: the language's).
slate::HandoverBlock* the_block = nullptr;
std::optional<slate::Notation> chosen_notation;

// TEXT as a JSON string.
std::string json_text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += {'\\', c};
    else if (static_cast<unsigned char>(c) < 32)
      out += "\\u00" + std::string{"0123456789abcdef"[(c >> 4) & 15], "0123456789abcdef"[c & 15]};
    else
      out += c;
  }
  return out + "\"";
}

// The lesson's problems as the class server reads them (classroom/server_recording.h).
std::string problem_details_json(const std::vector<slate::ProblemDetail>& problems) {
  std::string out = "[";
  for (const slate::ProblemDetail& p : problems) {
    if (out.size() > 1) out += ',';
    out += "{\"problem\":" + json_text(p.problem) + ",\"answers\":[";
    for (std::size_t i = 0; i < p.answers.size(); ++i) out += (i ? "," : "") + json_text(p.answers[i]);
    // Milliseconds written out by hand: a number's text never depends on a C locale.
    const long long ms = std::llround(p.seconds * 1000);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%lld.%03lld", ms / 1000, ms % 1000);
    out += std::string("],\"right\":") + (p.right ? "true" : "false") +
           ",\"first_wrong_step\":" + json_text(p.first_wrong_step) +
           ",\"skip_count\":" + (p.skip_count ? "true" : "false") + ",\"seconds\":" + seconds + "}";
  }
  return out + "]";
}

// Each test lesson also goes to the class server when the page came from one; when the
// server cannot be reached, the bottom row says the results wait to be sent. The menu asks
// the server what the teacher set for the child.
void send_lessons_to_the_class(slate::Console& console) {
  console.on_lesson_recorded = [&console](const slate::Console::RecordedLesson& l) {
    std::string json = "{\"label\":" + json_text(l.label) + ",\"name\":" + json_text(l.name) +
                       ",\"program_slot\":" + std::to_string(l.program_slot) +
                       ",\"exercise_slot\":" + std::to_string(l.exercise_slot) +
                       ",\"problems\":" + std::to_string(l.problems) + ",\"right\":" + std::to_string(l.right) +
                       ",\"problem_details\":" + problem_details_json(l.problem_details);
    // The server marks the lesson done for the assignment it was started for.
    if (l.assignment_id > 0) json += ",\"assignment_id\":" + std::to_string(l.assignment_id);
    json += "}";
    if (slate_js_lesson_recorded(json.c_str())) return;
    int row = console.cursor_row(), column = console.cursor_column();
    console.set_cursor(25, 1);
    // TRANSLATORS: field: row 25, column 1, 39 cells, 1 row. The page lost the class server.
    std::string text = slate::tr("Results will be sent when online.");
    text.append(static_cast<std::size_t>(std::max(0, 39 - slate::text_cells(text))), ' ');
    console.print_text(text);
    console.set_cursor(row, column);
  };
  console.find_assignment = [](const std::string& label, const std::string& name) {
    char line[256] = "";
    slate_js_assignment(label.c_str(), name.c_str(), line, sizeof line);
    slate::AssignedLesson a;
    slate::parse_assigned_lesson(line, a);
    return a;
  };
}

}  // namespace

// The page's list of notations: the name of the I-th (from 0); "" past the last.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_notation_name(int i) {
  return i >= 0 && i < static_cast<int>(slate::notation_names.size())
             ? slate::notation_names[static_cast<std::size_t>(i)].name
             : "";
}

// The page's choice of notation: the I-th of the list, or the language's for -1. A
// problem on the worksheet stays as it is drawn; the next is written the new way.
extern "C" EMSCRIPTEN_KEEPALIVE void slate_set_notation(int i) {
  chosen_notation.reset();
  if (i >= 0 && i < static_cast<int>(slate::notation_names.size()))
    chosen_notation = slate::notation_names[static_cast<std::size_t>(i)].notation;
  if (the_block) the_block->notation = chosen_notation.value_or(slate::default_notation(slate::current_language()));
}

// The screen's text for the page: 25 lines of 40 characters joined by line ends.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_text() {
  static std::string text;
  text.clear();
  if (!the_device) return "";
  for (const std::string& line : slate::decode_text(the_device->shown())) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text.c_str();
}

// Every shipped language, a line each: its code, a tab, its name in itself (the chooser's).
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_languages() {
  static std::string text;
  text.clear();
  for (const slate::Catalog* c : slate::languages()) text.append(c->code).append("\t").append(c->name).append("\n");
  return text.c_str();
}

// The current language's code.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_language() { return slate::current_language().c_str(); }
// A tap or click at console pixel (x, y): the keys the screen offers there, typed; how many.
extern "C" EMSCRIPTEN_KEEPALIVE int slate_tap(int x, int y) {
  if (!the_device) return 0;
  // The continue prompt as the menu last filled it in, in the language now in use.
  static const slate::Picture none;
  std::vector<std::string> keys =
      slate::keys_for_tap(the_device->shown(), x, y, the_block ? the_block->prompt_picture : none);
  for (std::string& k : keys) the_device->type_key(std::move(k));
  return static_cast<int>(keys.size());
}

// A key of the page's key pad: a character (its code point, 32 or above), or Enter (13),
// Escape (27) or Backspace (8); typed as the keyboard's press of it is; 0 when it means
// nothing here.
extern "C" EMSCRIPTEN_KEEPALIVE int slate_pad_key(int code) {
  const char* named = code == 13 ? "Enter" : code == 27 ? "Escape" : code == 8 ? "Backspace" : nullptr;
  if (!named && (code < 32 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))) return 0;
  std::string character;
  if (!named) slate::append_utf8(character, static_cast<char32_t>(code));
  std::string text = slate::console_key_text(slate::BrowserKey{named ? named : character});
  if (!the_device || text.empty()) return 0;
  the_device->type_key(std::move(text));
  return 1;
}

// 1 while the screen asks for a name or a class: the page's pad then shows its letters.
extern "C" EMSCRIPTEN_KEEPALIVE int slate_asks_for_letters() {
  return the_device && slate::asks_for_letters(slate::decode_text(the_device->shown())) ? 1 : 0;
}

// The page's own text for MSGID (meant in CONTEXT, "" for none), as tr/trc look it up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_tr(const char* context, const char* msgid) {
  return slate::trc(context, msgid);
}

// The page's own text for a count N, as tr_n looks it up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_tr_n(const char* one, const char* other, int n) {
  return slate::tr_n(one, other, static_cast<unsigned long>(std::max(0, n)));
}

int main() {
  slate::set_language_pack_loader(load_pack);
  {
    char asked[512] = "";
    slate_js_languages(asked, sizeof asked);
    std::string_view list = asked;
    const slate::Catalog* chosen = nullptr;
    while (!chosen && !list.empty()) {
      const std::size_t colon = list.find(':');
      if (colon != 0) chosen = slate::find_language(list.substr(0, colon));
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    slate::set_language(chosen ? *chosen : *slate::find_language("en"));
    slate_js_language(slate::current_language().c_str());
  }
  the_device = new slate::WebDevice();
  slate::Console console(*the_device);
  // The page's own switch decides whether a sentence sounds: the core always says them.
  console.set_speaking(true);
  console.speech_key_on_menu = false;
  slate::HandoverBlock block;
  slate::fill_handover(block);
  block.notation = chosen_notation.value_or(slate::default_notation(slate::current_language()));
  the_block = &block;
  console.on_event = [](const slate::Event& event) {
    // The menu's change of language brings its notation, unless the page chose one.
    if (event.kind == slate::EventKind::language) {
      if (!chosen_notation) the_block->notation = slate::default_notation(event.argument);
      slate_js_language(event.argument.c_str());
    }
    // The menu's change of notation is the teacher's choice: kept, and shown in the page's list.
    if (event.kind == slate::EventKind::notation) {
      chosen_notation = slate::notation_named(event.argument);
      slate_js_notation(event.argument.c_str());
    }
    if (event.kind != slate::EventKind::program) return;
    slate_js_program(event.argument.c_str());
    bool tutor = false;
    for (const slate::Flavour* f : slate::suite_flavours)
      if (event.argument == f->name) tutor = f->results.slot > 0;
    slate_js_playing(event.argument.c_str(), tutor ? 1 : 0, the_block->student_label[1].c_str(),
                     the_block->student_name[1].c_str());
  };
  send_lessons_to_the_class(console);
  const slate::ExitStatus status = slate::run_suite(console, block, "menu", slate::suite_registry());
  the_device->hold(console.frame());
  slate_js_stopped(status);
  return status;
}
