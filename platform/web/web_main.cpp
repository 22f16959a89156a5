// Slate in a web page: the menu and every program it starts, one after another on one
// console, with the handover block passed on, as the launcher does on the desktop.
// The page's files live in the browser's storage, mounted as the working directory by
// the page's script before this starts.
#include <emscripten.h>

#include <cctype>
#include <exception>
#include <iostream>
#include <memory>

#include "app/registry.h"
#include "common/console.h"
#include "common/handover.h"
#include "common/text_grid.h"
#include "platform/web/web_device.h"

// clang-format off
EM_JS(void, slate_js_program, (const char* name), {
  Module.slatePage.program(UTF8ToString(name));
});
EM_JS(void, slate_js_stopped, (int status), {
  Module.slatePage.stopped(status);
});
// clang-format on

namespace {

// The device outlives main: the page keeps showing its frame and asks it for the text.
slate::WebDevice* the_device = nullptr;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Runs `first` and whatever it starts; 0 when a program ended, 3 halted, 1 an error.
int run_programs(slate::Console& console, slate::HandoverBlock& block, std::string current) {
  const slate::Registry& registry = slate::suite_registry();
  for (;;) {
    auto found = registry.find(lower(current));
    if (found == registry.end()) {
      std::cerr << "slate: no program named " << current << "\n";
      return 1;
    }
    slate_js_program(found->first.c_str());
    try {
      std::unique_ptr<slate::Program> program = found->second(console, block);
      program->run();
      return 0;
    } catch (const slate::StartProgram& next) {
      current = next.name;
    } catch (const slate::EndProgram&) {
      return 0;
    } catch (const slate::HaltProgram&) {
      return 3;
    } catch (const std::exception& e) {
      std::cerr << "slate: internal error: " << e.what() << "\n";
      return 1;
    } catch (...) {
      std::cerr << "slate: internal error\n";
      return 1;
    }
  }
}

}  // namespace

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

int main() {
  the_device = new slate::WebDevice();
  slate::Console console(*the_device);
  slate::HandoverBlock block;
  slate::fill_handover(block);
  int status = run_programs(console, block, "menu");
  the_device->hold(console.frame());
  slate_js_stopped(status);
  return status;
}
