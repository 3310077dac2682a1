#!/usr/bin/env bash
# What the desktop and software centres read, as installed: the launcher
# passes desktop-file-validate, the AppStream metainfo passes appstreamcli
# (no error, no warning but the one about the id, which stays the launcher's
# name), and the two agree: the metainfo's id and launchable name the
# launcher, its Chinese name and summary are the launcher's, it carries the
# licence of COPYING and this release with the changelog's date. Each of the
# launcher's actions runs `qingchuan-clock --open NAME` with a NAME the
# program takes, and has a Chinese and an English name.
#
#   desktop_entries_test.sh BUILD_DIR DATA_DIR SOURCE_DIR PROGRAM VERSION
set -euo pipefail
build=$1 datadir=$2 source=$3 program=$4 version=$5
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
for tool in appstreamcli desktop-file-validate python3; do
  command -v "$tool" >/dev/null || fail "'$tool' is not installed (run tools/deps.sh)"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR=$tmp/root cmake --install "$build" >/dev/null
launcher=$tmp/root$datadir/applications/qingchuan-clock.desktop
metainfo=$tmp/root$datadir/metainfo/qingchuan-clock.metainfo.xml
[[ -f $launcher ]] || fail "no launcher in $datadir/applications"
[[ -f $metainfo ]] || fail "no metainfo in $datadir/metainfo"

out=$(desktop-file-validate "$launcher" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate has hints: $out"

# Without the network (no URL is fetched). The id is not a reverse domain
# name: it is the launcher's, which the windows' class names too.
status=0
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || status=$?
! grep -q '^E:' <<<"$out" || fail "appstreamcli validate finds errors: $out"
status=0
out=$(appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" 2>&1) || status=$?
((status == 0)) || fail "appstreamcli validate finds more than the id's form: $out"

# The launcher's keys of the main group and of each action, as KEY=VALUE
# lines under "[group]" lines.
python3 - "$launcher" "$metainfo" "$source/COPYING" "$source/packaging/changelog.in" "$version" \
  >"$tmp/actions" <<'EOF'
import configparser, email.utils, re, sys
import xml.etree.ElementTree as ET

launcher, metainfo, copying, changelog, version = sys.argv[1:]
def fail(message):
    sys.exit("FAIL: " + message)

entry = configparser.ConfigParser(interpolation=None, strict=True)
entry.optionxform = str
entry.read(launcher, encoding="utf-8")
main = entry["Desktop Entry"]

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
component = ET.parse(metainfo).getroot()
def texts(tag):
    return {e.get(LANG, ""): (e.text or "").strip() for e in component.findall(tag)}

if component.get("type") != "desktop-application":
    fail("the component is not a desktop application")
if component.findtext("id") != "qingchuan-clock":
    fail("the id is not the launcher's name: %s" % component.findtext("id"))
launchable = component.find("launchable")
if launchable is None or launchable.get("type") != "desktop-id" or launchable.text != "qingchuan-clock.desktop":
    fail("the launchable does not name qingchuan-clock.desktop")
for tag, key in (("name", "Name"), ("summary", "Comment")):
    found = texts(tag)
    if found.get("zh_CN") != main[key]:
        fail("the Chinese %s is not the launcher's %s: %s" % (tag, key, found))
    if not re.fullmatch(r"[ -~]+", found.get("", "")):
        fail("no English %s: %s" % (tag, found))
paragraphs = component.findall("description/p") + component.findall("description/ul/li")
for lang in ("", "zh_CN"):
    if not any(p.get(LANG, "") == lang and (p.text or "").strip() for p in paragraphs):
        fail("the description has no text in %r" % (lang or "English"))

if component.findtext("project_license") != "GPL-3.0-or-later":
    fail("the licence is not GPL-3.0-or-later")
with open(copying, encoding="utf-8") as f:
    head = f.read(200)
if "GNU GENERAL PUBLIC LICENSE" not in head or "Version 3" not in head:
    fail("COPYING is not the GPL version 3")

releases = component.findall("releases/release")
if not releases or releases[0].get("version") != version:
    fail("the newest release is not %s" % version)
with open(changelog, encoding="utf-8") as f:
    stamp = re.search(r"^ -- .*?  (.+)$", f.read(), re.M).group(1)
date = email.utils.parsedate_to_datetime(stamp).date().isoformat()
if releases[0].get("date") != date:
    fail("the release's date %s is not the changelog's %s" % (releases[0].get("date"), date))

actions = [a for a in main.get("Actions", "").split(";") if a]
if not actions:
    fail("the launcher has no actions")
for action in actions:
    group = entry["Desktop Action " + action]
    exec_ = re.fullmatch(r"qingchuan-clock --open (\S+)", group.get("Exec", ""))
    if not exec_:
        fail("action %s does not run qingchuan-clock --open: %s" % (action, group.get("Exec")))
    if not re.search(r"[\u4e00-\u9fff]", group.get("Name", "")) or not re.fullmatch(r"[ -~]+", group.get("Name[en]", "")):
        fail("action %s lacks a Chinese Name or an English Name[en]" % action)
    print(exec_.group(1))
EOF

# Each action's window is one --open takes: with no clock and no display it
# gets as far as starting one (status 1); a name it does not take is refused
# (status 2) before that.
runtime=$tmp/runtime
mkdir -m 700 "$runtime"
opened() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
    "$program" --open "$1" >/dev/null 2>"$tmp/err" || status=$?
  echo "$status"
}
while read -r window; do
  [[ $(opened "$window") == 1 ]] || fail "--open $window is refused: $(cat "$tmp/err")"
done <"$tmp/actions"
[[ $(opened no-such-window) == 2 ]] || fail "--open no-such-window is not refused"
echo "desktop entries: all checks passed"
