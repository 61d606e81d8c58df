#!/usr/bin/env python3
"""Sizes of a built Setup.exe, read from its PE image: the program around the payload, the
payload archive (the data resource IDR_PAYLOAD), the Authenticode signature when there is one,
and the whole file.

Usage: program-size.py SETUP_EXE [--sections] [--max BYTES] [--payload ARCHIVE]

--sections  also lists each section's size in the file and the resources without the payload
--max       exits with 1 when the program around the payload is larger than BYTES
--payload   exits with 1 unless the payload resource holds exactly the bytes of ARCHIVE
"""
import argparse
import struct
import sys

RT_RCDATA = 10
IDR_PAYLOAD = 127
DIRECTORY_RESOURCE = 2
DIRECTORY_SECURITY = 4


class PeImage:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ image")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        if magic not in (0x10B, 0x20B):
            raise ValueError(f"unknown optional header 0x{magic:x}")
        directories = optional + (96 if magic == 0x10B else 112)
        (count,) = struct.unpack_from("<I", data, directories - 4)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, virtual_size, rva, raw_size, raw_offset = struct.unpack_from(
                "<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode("ascii", "replace"), virtual_size,
                                  rva, raw_size, raw_offset))

    def offset(self, rva):
        for _, virtual_size, start, raw_size, raw_offset in self.sections:
            if start <= rva < start + max(virtual_size, raw_size):
                return raw_offset + rva - start
        raise ValueError(f"RVA 0x{rva:x} lies in no section")

    def resources(self, type_id, name_id):
        """The data of every language of one resource."""
        rva, size = self.directories[DIRECTORY_RESOURCE]
        if size == 0:
            return []
        root = self.offset(rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, root + directory + 12)
            for i in range(named + ids):
                ident, target = struct.unpack_from("<II", self.data,
                                                   root + directory + 16 + 8 * i)
                yield ident, target

        found = []
        for ident, target in entries(0):
            if ident != type_id or not target & 0x80000000:
                continue
            for name, languages in entries(target & 0x7FFFFFFF):
                if name != name_id or not languages & 0x80000000:
                    continue
                for _, leaf in entries(languages & 0x7FFFFFFF):
                    if leaf & 0x80000000:
                        continue
                    data_rva, data_size = struct.unpack_from("<II", self.data, root + leaf)
                    start = self.offset(data_rva)
                    found.append(self.data[start:start + data_size])
        return found

    def signature_size(self):
        if len(self.directories) <= DIRECTORY_SECURITY:
            return 0
        return self.directories[DIRECTORY_SECURITY][1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("setup")
    parser.add_argument("--sections", action="store_true")
    parser.add_argument("--max", type=int)
    parser.add_argument("--payload")
    args = parser.parse_args()
    with open(args.setup, "rb") as f:
        data = f.read()
    try:
        image = PeImage(data)
        payloads = image.resources(RT_RCDATA, IDR_PAYLOAD)
    except (ValueError, struct.error) as error:
        print(f"{args.setup}: {error}", file=sys.stderr)
        return 2
    if not payloads:
        print(f"{args.setup}: no payload resource (RCDATA {IDR_PAYLOAD})", file=sys.stderr)
        return 2
    payload = sum(len(p) for p in payloads)
    signature = image.signature_size()
    program = len(data) - payload - signature
    if args.sections:
        for name, _, _, raw_size, _ in image.sections:
            print(f"  {name:<8} {raw_size:>12,} bytes")
        print(f"  (.rsrc without the payload: "
              f"{sum(s[3] for s in image.sections if s[0] == '.rsrc') - payload:,} bytes)")
    print(f"program  {program:>12,} bytes")
    print(f"payload  {payload:>12,} bytes")
    if signature:
        print(f"signature{signature:>12,} bytes")
    print(f"total    {len(data):>12,} bytes")
    status = 0
    if args.max is not None and program > args.max:
        print(f"the program around the payload is {program:,} bytes, more than {args.max:,}",
              file=sys.stderr)
        status = 1
    if args.payload is not None:
        with open(args.payload, "rb") as f:
            if payloads != [f.read()]:
                print(f"the payload resource is not {args.payload}", file=sys.stderr)
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
