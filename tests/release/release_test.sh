#!/usr/bin/env bash
# The release script end to end. Refusals leave OUTDIR as it was; a signed release of the sample
# library verifies against the throw-away certificate that signed it and no other, a single
# changed byte breaks the signature, SHA256SUMS holds the digest, removing the signature gives
# back the unsigned build, and the signed program installs under Wine.
#
# Usage: release_test.sh SCRATCH SAMPLE_TREE PEEK_EXE ACROBAT_STANDIN_EXE
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$1
sample=$2
peek=$3
standin=$4
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
build=$scratch/build

# Throw-away code-signing certificates, made here and gone with the scratch folder.
for name in vendor stranger; do
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throwaway $name/O=Release test" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$scratch/$name-key.pem" -out "$scratch/$name-cert.pem" >/dev/null 2>&1 || {
    echo "openssl could not make a certificate"
    exit 1
  }
done

# OUTDIR holds an earlier release; a refusal leaves every byte of it as it was.
out=$scratch/out
mkdir -p "$out"
echo "an earlier Setup.exe" >"$out/Setup.exe"
echo "an earlier digest" >"$out/SHA256SUMS"
snapshot() { (cd "$out" && find . -type f | sort | xargs -d '\n' sha256sum); }
before=$(snapshot)

# A byte of FILE at OFFSET inverted.
flip() {
  python3 -c 'import sys
path, offset = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(offset)
    byte = f.read(1)[0]
    f.seek(offset)
    f.write(bytes([byte ^ 0xFF]))' "$1" "$2"
}

mkdir -p "$scratch/loose/instr.lib" "$scratch/loose/examples/LH7400"
echo "a VI outside any family folder" >"$scratch/loose/instr.lib/Loose.vi"
echo "an example" >"$scratch/loose/examples/LH7400/Example.vi"
cp "$root/build/sample/payload.bin" "$scratch/damaged.bin"
flip "$scratch/damaged.bin" 364 # inside the first entry's stream, which begins at byte 264

# name | what the refusal says | arguments after OUTDIR's place is filled in
refusals=(
  "missing tree|does not exist|$scratch/no-such-tree"
  "unpackable tree|cannot be packed|$scratch/loose"
  "damaged archive|does not verify|$scratch/damaged.bin"
  "key of another certificate|refused|$sample --sign $scratch/vendor-cert.pem $scratch/stranger-key.pem"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r name message arguments <<<"$refusal"
  read -r -a args <<<"$arguments"
  log="$scratch/refusal-${name// /-}.log"
  if "$root/scripts/release.sh" "${args[0]}" "$out" "${args[@]:1}" --build-dir "$build" \
    >"$log" 2>&1; then
    fail "$name: released"
    continue
  fi
  known=$failures
  grep -q "$message" "$log" || fail "$name: the refusal does not say \"$message\" (see $log)"
  grep -q "nothing was written to $out" "$log" || fail "$name: no word that nothing was written"
  [ "$(snapshot)" = "$before" ] || fail "$name: OUTDIR changed"
  [ "$failures" -eq "$known" ] && echo "refused as it should: $name"
done

# The signed release.
if ! "$root/scripts/release.sh" "$sample" "$out" --sign "$scratch/vendor-cert.pem" \
  "$scratch/vendor-key.pem" --build-dir "$build" >"$scratch/release.log" 2>&1; then
  cat "$scratch/release.log"
  fail "the signed release failed"
  echo "$failures failures"
  exit 1
fi
cat "$scratch/release.log"
setup=$out/Setup.exe
listing=$(ls -A "$out" | sort | tr '\n' ' ')
[ "$listing" = "SHA256SUMS Setup.exe " ] || fail "OUTDIR holds $listing"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold Setup.exe's digest"
grep -q "$(sha256sum "$setup" | cut -d' ' -f1)" "$scratch/release.log" ||
  fail "the release script did not print the digest"
grep -qE '^program +[0-9,]+ bytes' "$scratch/release.log" || fail "no program size printed"
python3 "$root/scripts/program-size.py" "$setup" --payload "$root/build/sample/payload.bin" \
  >/dev/null || fail "the signed program does not hold the sample archive whole"

verify() { osslsigncode verify -in "$1" -CAfile "$2" >"$scratch/verify.log" 2>&1; }
verify "$setup" "$scratch/vendor-cert.pem" || {
  cat "$scratch/verify.log"
  fail "osslsigncode does not accept the signature"
}
grep -q "Message digest algorithm *: SHA256" "$scratch/verify.log" || fail "not signed with SHA-256"
verify "$setup" "$scratch/stranger-cert.pem" && fail "the signature verifies against another certificate"

# A single changed byte in the code, in the payload, in the last byte before the signature.
text=$((16#$(i686-w64-mingw32-objdump -h "$setup" | awk '$2 == ".text" { print $6 }')))
signature=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", d, 0x3C)[0]
print(struct.unpack_from("<I", d, pe + 24 + 96 + 8 * 4)[0])' "$setup")
for offset in $((text + 256)) $(($(stat -c %s "$setup") / 2)) $((signature - 1)); do
  cp "$setup" "$scratch/changed.exe"
  flip "$scratch/changed.exe" "$offset"
  verify "$scratch/changed.exe" "$scratch/vendor-cert.pem" &&
    fail "the signature still verifies with byte $offset changed"
done

# The signature is only added: without it the program is the unsigned build's bytes.
osslsigncode remove-signature -in "$setup" -out "$scratch/unsigned.exe" >/dev/null 2>&1
cmp -s "$scratch/unsigned.exe" "$build/windows/Setup.exe" ||
  fail "without its signature the program is not the unsigned build"

# The signed program runs its wizard and installs the sample library under Wine.
python3 "$root/tests/e2e/run_e2e.py" --setup "$setup" --peek "$peek" --standin "$standin" \
  --sample "$sample" --out "$scratch/e2e" typical || fail "the signed program did not install"

echo "$failures failures"
[ "$failures" -eq 0 ]
