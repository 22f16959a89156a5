// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/suite.h"

#include <cctype>
#include <exception>
#include <iostream>

namespace slate {

std::string registry_name(std::string name) {
  // Through unsigned char, because tolower is undefined for negative values other than EOF.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

ProgramFactory find_program(const Registry& registry, const std::string& name) {
  auto it = registry.find(registry_name(name));
  return it == registry.end() ? nullptr : it->second;
}

ExitStatus run_suite(Console& console, HandoverBlock& block, const std::string& first, const Registry& registry) {
  std::string current = registry_name(first);
  for (;;) {
    ProgramFactory factory = find_program(registry, current);
    if (!factory) {
      std::cerr << "slate: no program named " << current << "\n";
      return exit_failed;
    }
    console.event(EventKind::program, current);
    try {
      std::unique_ptr<Program> program = factory(console, block);
      program->run();
      console.event(EventKind::end);
      return exit_ended;
    } catch (const StartProgram& next) {
      current = registry_name(next.name);
    } catch (const EndProgram&) {
      console.event(EventKind::end);
      return exit_ended;
    } catch (const HaltProgram&) {
      console.event(EventKind::halt);
      return exit_halted;
    } catch (const InputEnded&) {
      return exit_keys_ran_out;
    } catch (const DeviceClosed&) {
      return exit_ended;
    } catch (const std::exception& e) {
      std::cerr << "slate: internal error: " << e.what() << "\n";
      return exit_failed;
    } catch (const ControlFlow& stray) {
      std::cerr << "slate: internal error: " << stray.kind << " left " << current << "\n";
      return exit_failed;
    } catch (...) {
      std::cerr << "slate: internal error\n";
      return exit_failed;
    }
  }
}

}  // namespace slate
