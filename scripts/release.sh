#!/usr/bin/env bash
# From a vendor's driver library to a release: packs the tree, verifies the archive, builds
# Setup.exe around it with the Windows preset in a build folder of its own, signs it when asked,
# and writes OUTDIR/Setup.exe and OUTDIR/SHA256SUMS. Refuses, writing nothing to OUTDIR, when
# the tree cannot be packed, the archive does not verify, the build fails or the signature does
# not verify.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'EOF'
Usage: scripts/release.sh TREE OUTDIR [--sign CERT KEY | --sign-pkcs12 FILE]
                          [--timestamp URL] [--build-dir DIR]

TREE        the driver library as it lies below the LabVIEW folder (instr.lib/LH7400/...,
            examples/LH7400/...), as "payload pack" takes it; or an archive packed before
OUTDIR      where Setup.exe and SHA256SUMS are written (made when missing)
--sign CERT KEY     sign with Authenticode (SHA-256): the code-signing certificate (with the
                    certificates of its chain after it) and its private key, both PEM files
--sign-pkcs12 FILE  sign with the certificate and key of a PKCS#12 file; its password is
                    taken from the environment variable SETUP_SIGN_PASSWORD
--timestamp URL     have the signature time-stamped by this RFC 3161 server, so that it stays
                    valid after the certificate expires (needs the network)
--build-dir DIR     the release's build folder (default build/release-build)
EOF
  exit 2
}

tree=""
outdir=""
cert=""
key=""
pkcs12=""
timestamp=""
work=$root/build/release-build
positional=()
while [ $# -gt 0 ]; do
  case $1 in
  --sign)
    [ $# -ge 3 ] || usage
    cert=$2
    key=$3
    shift 3
    ;;
  --sign-pkcs12)
    [ $# -ge 2 ] || usage
    pkcs12=$2
    shift 2
    ;;
  --timestamp)
    [ $# -ge 2 ] || usage
    timestamp=$2
    shift 2
    ;;
  --build-dir)
    [ $# -ge 2 ] || usage
    work=$2
    shift 2
    ;;
  -h | --help) usage ;;
  -*)
    echo "release: unknown option $1" >&2
    usage
    ;;
  *)
    positional+=("$1")
    shift
    ;;
  esac
done
[ ${#positional[@]} -eq 2 ] || usage
tree=${positional[0]}
outdir=${positional[1]}

refuse() {
  echo "release: $*" >&2
  echo "release: refused; nothing was written to $outdir" >&2
  exit 1
}

# Everything is checked that can be checked before the long steps.
[ -e "$tree" ] || refuse "$tree does not exist"
[ ! -e "$outdir" ] || [ -d "$outdir" ] || refuse "$outdir exists and is not a folder"
if [ -n "$cert" ] && [ -n "$pkcs12" ]; then
  refuse "--sign and --sign-pkcs12 cannot both be given"
fi
signing=""
if [ -n "$cert" ]; then
  [ -r "$cert" ] || refuse "the certificate $cert cannot be read"
  [ -r "$key" ] || refuse "the key $key cannot be read"
  signing=pem
elif [ -n "$pkcs12" ]; then
  [ -r "$pkcs12" ] || refuse "the PKCS#12 file $pkcs12 cannot be read"
  [ -n "${SETUP_SIGN_PASSWORD+set}" ] ||
    refuse "the PKCS#12 file's password is taken from SETUP_SIGN_PASSWORD, which is not set"
  signing=pkcs12
fi
if [ -n "$signing" ]; then
  command -v osslsigncode >/dev/null || refuse "signing needs osslsigncode (apt-get install osslsigncode)"
  command -v openssl >/dev/null || refuse "signing needs openssl"
fi
[ -n "$timestamp" ] && [ -z "$signing" ] && refuse "--timestamp needs --sign or --sign-pkcs12"

mkdir -p "$work"
work=$(cd "$work" && pwd)
archive=$work/payload.bin
rm -f "$work/Setup.exe" "$work/Setup-signed.exe"

# The packer, built natively (without sanitizers) in the release's build folder.
echo "== building the packer in $work/tools"
if ! { cmake -S "$root" --preset native -B "$work/tools" -DSETUP_SANITIZE=OFF \
  -DCMAKE_BUILD_TYPE=Release >"$work/tools.log" 2>&1 &&
  cmake --build "$work/tools" --target payload -j "${SETUP_JOBS:-2}" >>"$work/tools.log" 2>&1; }; then
  tail -n 20 "$work/tools.log" >&2
  refuse "the packer did not build (see $work/tools.log)"
fi
payload=$work/tools/tools/payload

if [ -d "$tree" ]; then
  echo "== packing $tree"
  "$payload" pack "$tree" "$archive" || refuse "the tree $tree cannot be packed"
else
  echo "== taking the archive $tree"
  cp "$tree" "$archive.new" && mv -f "$archive.new" "$archive"
fi
echo "== verifying the archive"
"$payload" verify "$archive" || refuse "the archive does not verify"

echo "== building Setup.exe in $work/windows"
if ! { cmake -S "$root" --preset windows -B "$work/windows" \
  -DSETUP_PAYLOAD_ARCHIVE="$archive" >"$work/windows.log" 2>&1 &&
  cmake --build "$work/windows" --target Setup -j "${SETUP_JOBS:-2}" >>"$work/windows.log" 2>&1; }; then
  tail -n 20 "$work/windows.log" >&2
  refuse "Setup.exe did not build (see $work/windows.log)"
fi
cp "$work/windows/Setup.exe" "$work/Setup.exe"
unsigned_digest=$(sha256sum "$work/Setup.exe" | cut -d' ' -f1)
python3 "$root/scripts/program-size.py" "$work/Setup.exe" --payload "$archive" >/dev/null ||
  refuse "the built program does not hold the archive"
release=$work/Setup.exe

if [ -n "$signing" ]; then
  echo "== signing"
  sign=(osslsigncode sign -h sha256 -n "KTR-7400 Driver Setup" -in "$work/Setup.exe"
    -out "$work/Setup-signed.exe")
  [ -n "$timestamp" ] && sign+=(-ts "$timestamp")
  # What the signature is checked against: the system's certificate authorities and the
  # certificates that came with the key.
  cat /etc/ssl/certs/ca-certificates.crt >"$work/trusted.pem" 2>/dev/null || : >"$work/trusted.pem"
  if [ "$signing" = pem ]; then
    "${sign[@]}" -certs "$cert" -key "$key" >"$work/sign.log" 2>&1 ||
      { cat "$work/sign.log" >&2; refuse "signing failed"; }
    cat "$cert" >>"$work/trusted.pem"
  else
    # The password goes through a file descriptor, never through a command line.
    "${sign[@]}" -pkcs12 "$pkcs12" -readpass /dev/fd/3 >"$work/sign.log" 2>&1 \
      3< <(printf '%s' "$SETUP_SIGN_PASSWORD") ||
      { cat "$work/sign.log" >&2; refuse "signing failed"; }
    openssl pkcs12 -in "$pkcs12" -nokeys -passin env:SETUP_SIGN_PASSWORD >>"$work/trusted.pem" \
      2>"$work/pkcs12.log" || { cat "$work/pkcs12.log" >&2; refuse "the PKCS#12 file's certificates cannot be read"; }
  fi
  osslsigncode verify -in "$work/Setup-signed.exe" -CAfile "$work/trusted.pem" \
    >"$work/verify.log" 2>&1 || { cat "$work/verify.log" >&2; refuse "the signed program does not verify"; }
  signer=$(sed -n 's/^[[:space:]]*Subject: //p' "$work/verify.log" | head -n 1)
  release=$work/Setup-signed.exe
fi

# Both files appear in OUTDIR only once both are complete.
trap 'rm -f "$outdir/.Setup.exe.part" "$outdir/.SHA256SUMS.part"' EXIT
mkdir -p "$outdir"
cp "$release" "$outdir/.Setup.exe.part"
digest=$(sha256sum "$outdir/.Setup.exe.part" | cut -d' ' -f1)
printf '%s  Setup.exe\n' "$digest" >"$outdir/.SHA256SUMS.part"
mv -f "$outdir/.Setup.exe.part" "$outdir/Setup.exe"
mv -f "$outdir/.SHA256SUMS.part" "$outdir/SHA256SUMS"

echo "== released $outdir/Setup.exe"
python3 "$root/scripts/program-size.py" "$outdir/Setup.exe"
if [ -n "$signing" ]; then
  echo "signed by $signer"
else
  echo "not signed"
fi
echo "SHA-256  $digest  Setup.exe"
if [ -n "$signing" ]; then
  echo "SHA-256  $unsigned_digest  (unsigned, as a build of these sources makes it;" \
    "osslsigncode remove-signature gives it back)"
fi
