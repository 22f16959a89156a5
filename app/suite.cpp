/*
 * Runs programs one after another until one ends, halts or fails. run_suite finds each name with
 * find_program, builds the program on the shared console and handover block, and runs it. What the
 * program throws decides what follows: StartProgram goes round the loop again, and every other way
 * out returns an exit status.
 */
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

int run_suite(Console& console, HandoverBlock& block, const std::string& first, const Registry& registry) {
  std::string current = registry_name(first);
  for (;;) {
    ProgramFactory factory = find_program(registry, current);
    if (!factory) {
      std::cerr << "slate: no program named " << current << "\n";
      return 1;
    }
    console.event("program " + current);
    try {
      std::unique_ptr<Program> program = factory(console, block);
      program->run();
      console.event("end");
      return 0;
    } catch (const StartProgram& next) {
      // Unwinding has already destroyed the old program, so two never exist at once on the
      // console.
      current = registry_name(next.name);
    } catch (const EndProgram&) {
      console.event("end");
      return 0;
    } catch (const HaltProgram&) {
      console.event("halt");
      return 3;
    } catch (const InputEnded&) {
      return 10;
    } catch (const DeviceClosed&) {
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "slate: internal error: " << e.what() << "\n";
      return 1;
    } catch (const ControlFlow& stray) {
      std::cerr << "slate: internal error: " << stray.kind << " left " << current << "\n";
      return 1;
    } catch (...) {
      std::cerr << "slate: internal error\n";
      return 1;
    }
  }
}

}  // namespace slate
