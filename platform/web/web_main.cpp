// Slate in a web page: the menu and every program it starts, run by the suite's own loop
// as on the desktop; the page hears of each program that starts.
// The page's files live in the browser's storage, mounted as the working directory by
// the page's script before this starts.
#include <emscripten.h>

#include <string>

#include "app/registry.h"
#include "app/suite.h"
#include "common/console.h"
#include "common/handover.h"
#include "common/text_grid.h"
#include "menu/handover.h"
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
  console.on_event = [](const std::string& event) {
    if (event.rfind("program ", 0) == 0) slate_js_program(event.c_str() + 8);
  };
  int status = slate::run_suite(console, block, "menu", slate::suite_registry());
  the_device->hold(console.frame());
  slate_js_stopped(status);
  return status;
}
