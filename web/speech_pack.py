#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the page's read-aloud files from a WebAssembly build of espeak-ng whose voice data
is embedded in its module (emcc --embed-file): the module without that data, and the data
the shipped languages need in packs fetched only when speech is on.

    SITE/speech/espeak-ng.js      the module's loader, as built
    SITE/speech/espeak-ng.wasm    the module, its embedded files' bytes left out
    SITE/speech/common.pack       phondata, phonindex, phontab, intonations
    SITE/speech/LANG.pack         one language's dictionary and voice file

A pack is a 4-byte little-endian length, that many bytes of JSON
({"voice": "roa/pt-BR", "files": [{"path": "pt_dict", "size": 123}, ...]}), then each
file's bytes in that order; paths are relative to the module's data folder.

The embedded files are read from the module itself: its data segments laid out as the
memory they initialise, and the table the loader walks (name address, length, content
address; ends at a zero name). So the data is always that of the engine it runs on.

usage: speech_pack.py MODULE_JS MODULE_WASM SITE LANG...
"""
import json
import os
import re
import struct
import sys

DATA_DIR = "/usr/local/share/espeak-ng-data/"
COMMON = ["phondata", "phonindex", "phontab", "intonations"]
DATA_SECTION, DATA_COUNT_SECTION = 11, 12


def leb(b, i, signed=False):
    """The LEB128 number at b[i] and the index after it."""
    value = shift = 0
    while True:
        byte = b[i]
        i += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            if signed and byte & 0x40:
                value -= 1 << shift
            return value, i


def enc_u(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def enc_s(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        done = (n == 0 and not byte & 0x40) or (n == -1 and byte & 0x40)
        out.append(byte | (0 if done else 0x80))
        if done:
            return bytes(out)


def sections(wasm):
    if wasm[:8] != b"\0asm\1\0\0\0":
        raise SystemExit("speech_pack: not a WebAssembly module")
    i = 8
    while i < len(wasm):
        sid = wasm[i]
        size, body = leb(wasm, i + 1)
        yield sid, i, body, body + size
        i = body + size


def active_segments(wasm, start, end):
    """The data section's segments as (address, bytes); only active ones in memory 0,
    with a constant address, which is all emcc writes."""
    count, i = leb(wasm, start)
    segments = []
    for _ in range(count):
        flags, i = leb(wasm, i)
        if flags != 0 or wasm[i] != 0x41:
            raise SystemExit("speech_pack: a data segment of a kind this does not read (flags %d)" % flags)
        address, i = leb(wasm, i + 1, signed=True)
        if wasm[i] != 0x0B:
            raise SystemExit("speech_pack: a data segment's address is no constant")
        size, i = leb(wasm, i + 1)
        segments.append((address, wasm[i:i + size]))
        i += size
    if i != end:
        raise SystemExit("speech_pack: the data section has bytes past its segments")
    return segments


class Memory:
    def __init__(self, segments):
        self.segments = segments

    def read(self, address, size):
        for at, data in self.segments:
            if at <= address and address + size <= at + len(data):
                return data[address - at:address - at + size]
        raise SystemExit("speech_pack: no data segment holds %d bytes at %d" % (size, address))

    def u32(self, address):
        return struct.unpack("<I", self.read(address, 4))[0]

    def string(self, address):
        out = bytearray()
        while True:
            byte = self.read(address + len(out), 1)[0]
            if not byte:
                return out.decode("utf-8")
            out.append(byte)


def embedded_files(memory, table):
    """Each embedded file as name -> (address, length), as the loader walks the table."""
    files = {}
    while True:
        name, length, content = memory.u32(table), memory.u32(table + 4), memory.u32(table + 8)
        files[memory.string(name)] = (content, length)
        table += 12
        if not memory.u32(table):
            return files


def without_ranges(segments, ranges):
    """The segments with the bytes of RANGES left out (memory starts zeroed there)."""
    out = []
    ranges = sorted(ranges)
    for at, data in segments:
        begin = at
        for lo, hi in ranges:
            lo, hi = max(lo, at), min(hi, at + len(data))
            if lo >= hi or hi <= begin:
                continue
            if lo > begin:
                out.append((begin, data[begin - at:lo - at]))
            begin = hi
        if begin < at + len(data):
            out.append((begin, data[begin - at:]))
    return out


def section(sid, body):
    return bytes([sid]) + enc_u(len(body)) + body


def data_section(segments):
    body = bytearray(enc_u(len(segments)))
    for at, data in segments:
        body += b"\0\x41" + enc_s(at if at < 1 << 31 else at - (1 << 32)) + b"\x0b" + enc_u(len(data)) + data
    return bytes(body)


def voice_of(language, files):
    """The voice file (below lang/) for a catalog code such as "pt_BR": the one of that
    name (case aside, "_" as "-"), else the one of its language alone."""
    voices = {name[len(DATA_DIR + "lang/"):]: name for name in files if name.startswith(DATA_DIR + "lang/")}
    for wanted in (language.replace("_", "-"), language.split("_")[0]):
        for voice in sorted(voices):
            if voice.rsplit("/", 1)[-1].lower() == wanted.lower():
                return voice
    raise SystemExit("speech_pack: espeak-ng has no voice for %s" % language)


def dictionary_of(voice_text):
    """The dictionary a voice file reads: its "dictionary" line, else its first language's
    code without the country."""
    language = None
    for line in voice_text.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] == "dictionary":
            return words[1]
        if len(words) >= 2 and words[0] == "language" and language is None:
            language = words[1].split("-")[0]
    return language


def write_pack(path, voice, names, memory, files):
    header = {"voice": voice, "files": []}
    body = bytearray()
    for name in names:
        if DATA_DIR + name not in files:
            raise SystemExit("speech_pack: the module embeds no " + name)
        address, length = files[DATA_DIR + name]
        header["files"].append({"path": name, "size": length})
        body += memory.read(address, length)
    head = json.dumps(header, separators=(",", ":")).encode("utf-8")
    write(path, struct.pack("<I", len(head)) + head + bytes(body))


def write(path, data):
    # Unchanged files keep their time, so that nothing after them is made again.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    module_js, module_wasm, site = sys.argv[1:4]
    languages = sys.argv[4:]
    with open(module_js, encoding="utf-8") as f:
        js = f.read()
    found = re.search(r"___emscripten_embedded_file_data'\] = (\d+);", js)
    if not found:
        raise SystemExit("speech_pack: the module's loader names no embedded files")
    with open(module_wasm, "rb") as f:
        wasm = f.read()
    data = [(body, end) for sid, _, body, end in sections(wasm) if sid == DATA_SECTION]
    if len(data) != 1:
        raise SystemExit("speech_pack: the module has no data section")
    segments = active_segments(wasm, *data[0])
    memory = Memory(segments)
    files = embedded_files(memory, int(found.group(1)))
    kept = without_ranges(segments, [(a, a + n) for a, n in files.values()])
    # The data count section (before the code) says how many segments follow.
    out = bytearray(wasm[:8])
    for sid, head, body, end in sections(wasm):
        if sid == DATA_SECTION:
            out += section(DATA_SECTION, data_section(kept))
        elif sid == DATA_COUNT_SECTION:
            out += section(DATA_COUNT_SECTION, enc_u(len(kept)))
        else:
            out += wasm[head:end]
    folder = os.path.join(site, "speech")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "espeak-ng.wasm"), bytes(out))
    write(os.path.join(folder, "espeak-ng.js"), js.encode("utf-8"))
    write_pack(os.path.join(folder, "common.pack"), None, COMMON, memory, files)
    # A language no longer shipped leaves no pack behind.
    for name in os.listdir(folder):
        if name.endswith(".pack") and name[:-len(".pack")] not in languages + ["common"]:
            os.remove(os.path.join(folder, name))
    for language in languages:
        voice = voice_of(language, files)
        address, length = files[DATA_DIR + "lang/" + voice]
        dictionary = dictionary_of(memory.read(address, length).decode("utf-8"))
        write_pack(os.path.join(folder, language + ".pack"), voice, [dictionary + "_dict", "lang/" + voice], memory,
                   files)


if __name__ == "__main__":
    main()
