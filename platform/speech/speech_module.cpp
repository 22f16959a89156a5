// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's voice as a module of its own (bin/slate-speech.so): espeak-ng and its data
// are loaded only when a run first speaks, so a run that never speaks loads neither. The
// window's voice (platform/window/voice.cpp) calls these functions from one thread of its
// own, one sentence at a time; espeak-ng synthesises into a callback and never opens an
// audio device of its own.
#include <espeak-ng/espeak_ng.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Take = int (*)(void* user, const short* samples, int count);

struct Sentence {
  Take take = nullptr;
  void* user = nullptr;
  bool stopped = false;  // the taker wants no more of this sentence
};
Sentence* current = nullptr;
std::string voice_language;  // the language whose voice is set; "" none yet

int synth_callback(short* samples, int count, espeak_EVENT*) {
  if (!current || current->stopped) return 1;  // non-zero: espeak-ng stops the sentence
  if (samples && count > 0 && !current->take(current->user, samples, count)) current->stopped = true;
  return current->stopped ? 1 : 0;
}

void copy_text(const std::string& text, char* out, std::size_t size) {
  if (size == 0) return;
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = '\0';
}

std::string status_text(espeak_ng_STATUS status) {
  char text[256] = "";
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// espeak-ng names its voices by language tags ("de", "pt-br"), Slate's catalogs by codes
// with an underscore ("pt_BR"); a region espeak-ng lacks falls back on the language.
bool set_voice(const std::string& code) {
  if (code == voice_language) return true;
  std::string tag = code;
  for (char& c : tag) c = c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  bool set = espeak_ng_SetVoiceByName(tag.c_str()) == ENS_OK;
  if (!set && tag.find('-') != std::string::npos)
    set = espeak_ng_SetVoiceByName(tag.substr(0, tag.find('-')).c_str()) == ENS_OK;
  if (set) voice_language = code;
  return set;
}

}  // namespace

extern "C" {

// Starts espeak-ng with its installed data, synthesising into a callback. Returns the
// rate of the samples it makes (22,050 Hz), or 0 with the reason in `error`.
int slate_speech_start(char* error, std::size_t error_size) {
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  if (status != ENS_OK) {
    espeak_ng_ClearErrorContext(&context);
    copy_text("espeak-ng has no data: " + status_text(status), error, error_size);
    return 0;
  }
  status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (status != ENS_OK) {
    copy_text("espeak-ng cannot synthesise: " + status_text(status), error, error_size);
    return 0;
  }
  espeak_SetSynthCallback(synth_callback);
  return espeak_ng_GetSampleRate();
}

// Synthesises the sentence (UTF-8) with the language's voice, handing the samples to
// `take` as they are made, until the sentence ends or `take` returns 0. Returns 0 when
// the language has no voice (nothing is said), else 1.
int slate_speech_say(const char* text, const char* language, Take take, void* user) {
  if (!set_voice(language) && !set_voice("en")) return 0;
  Sentence sentence{take, user, false};
  current = &sentence;
  const std::size_t size = std::strlen(text) + 1;
  espeak_ng_Synthesize(text, size, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_ng_Synchronize();
  current = nullptr;
  return 1;
}

}  // extern "C"
