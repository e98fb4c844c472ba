#!/usr/bin/env bash
# The set-up scripts as a user, as root and through sudo: ScriptsTest.sh <scripts folder>
set -uo pipefail

source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# A copy of the scripts that lacks one package of its own.
mkdir -p "$work/repo/scripts" "$work/bin" "$work/log"
cp "$source/setup" "$source/run" "$source/test" "$work/repo/scripts/"
printf '# test\nbash\nplotvane-no-such-package\n' >"$work/repo/scripts/packages.txt"
chmod -R a+rX "$work/repo"
chmod 777 "$work/log"
# A machine without sudo has only these.
for tool in bash env dirname find dpkg-query; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# One with sudo has one that writes down what it was asked and refuses, in the words of the real one, what
# the pattern matches: fake_sudo <folder> <log> <pattern of the arguments refused>
fake_sudo() {
    mkdir "$work/$1"
    cat >"$work/$1/sudo" <<EOF
#!$(command -v bash)
echo "\$*" >>"$work/log/$2"
if [[ "\$*" =~ $3 ]]; then
    echo "sudo: a password is required" >&2
    exit 1
fi
EOF
    chmod 755 "$work/$1/sudo"
}
# For a user with a password, for which `-v` asks and `-n` does not.
fake_sudo withsudo sudo '^-n'
cat >"$work/withsudo/cmake" <<EOF
#!$(command -v bash)
echo "\$*" >>"$work/log/cmake"
exit 1
EOF
chmod 755 "$work/withsudo/cmake"

# Runs a script of the copy with the given PATH, as a user other than root where that can be arranged.
as_user() {
    local path=$1
    shift
    if ((EUID == 0)); then
        runuser -u nobody -- env -i PATH="$path" HOME="$work" "$@"
    else
        env -i PATH="$path" HOME="$work" "$@"
    fi
}

# Through sudo, every script stops before it builds or installs anything.
if ((EUID == 0)); then
    for script in setup run test; do
        out=$(env SUDO_USER=someone SUDO_UID=1000 PATH="$work/withsudo:$work/bin" "$work/repo/scripts/$script" 2>&1)
        (($? != 0)) || fail "$script went on through sudo"
        [[ $out == *"as yourself, without sudo"* ]] || fail "$script through sudo said: $out"
    done
    [[ ! -e $work/repo/build && ! -e $work/log/sudo && ! -e $work/log/cmake ]] ||
        fail "a script through sudo did something"
fi

# Root as itself, as on a build server, installs without sudo.
if ((EUID == 0)); then
    printf '#!%s\necho "$*" >>%s/log/apt\n' "$(command -v bash)" "$work" >"$work/bin/apt-get"
    chmod 755 "$work/bin/apt-get"
    out=$(env -u SUDO_USER -u SUDO_UID PATH="$work/bin" "$work/repo/scripts/setup" 2>&1) || fail "root: $out"
    grep -q "install -y --no-install-recommends plotvane-no-such-package" "$work/log/apt" ||
        fail "root did not install: $(cat "$work/log/apt" 2>/dev/null)"
    rm "$work/bin/apt-get"
fi

# A user is asked for sudo for the installation and nothing else, and is told when it starts. One with a
# password is asked for it once; one with NOPASSWD: ALL beside the sudo group's rule, for whom `-v` would
# ask as not every rule of theirs goes without one, is not asked.
install="apt-get update
env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends plotvane-no-such-package"
fake_sudo nopasswdsudo nopasswd '^-v'
for folder in withsudo nopasswdsudo; do
    if [[ $folder == withsudo ]]; then
        log=sudo asked=$'-n true\n-v'
    else
        log=nopasswd asked='-n true'
    fi
    out=$(as_user "$work/$folder:$work/bin" "$work/repo/scripts/setup" 2>&1) || fail "setup with $folder failed: $out"
    [[ $out == "Installing: plotvane-no-such-package" ]] || fail "setup with $folder said: $out"
    [[ $(cat "$work/log/$log" 2>/dev/null) == "$asked"$'\n'"$install" ]] ||
        fail "$folder was asked: $(cat "$work/log/$log")"
done

# A sudo that will not let the user in, as for one not in sudoers or without a terminal for the
# password, leaves them the line to run as root and does not claim to install.
fake_sudo refusingsudo refused .
out=$(as_user "$work/refusingsudo:$work/bin" "$work/repo/scripts/setup" 2>&1)
(($? != 0)) || fail "setup went on when sudo refused"
[[ $out == *"apt-get install -y --no-install-recommends plotvane-no-such-package"* ]] ||
    fail "setup with a refusing sudo said: $out"
[[ $out != *"Installing:"* ]] || fail "setup with a refusing sudo said: $out"
[[ $(cat "$work/log/refused" 2>/dev/null) == $'-n true\n-v' ]] ||
    fail "a refusing sudo was asked: $(cat "$work/log/refused")"

# Without sudo a user is told what to run as root.
out=$(as_user "$work/bin" "$work/repo/scripts/setup" 2>&1)
(($? != 0)) || fail "setup without sudo went on"
[[ $out == *"apt-get install -y --no-install-recommends plotvane-no-such-package"* ]] ||
    fail "setup without sudo said: $out"
[[ $out != *"command not found"* ]] || fail "setup without sudo said: $out"

# A build that a run through sudo left behind is named, and so is the way out.
if ((EUID == 0)); then
    printf 'bash\n' >"$work/repo/scripts/packages.txt"
    mkdir -p "$work/repo/build/release"
    touch "$work/repo/build/release/build.ninja"
    for script in run test; do
        out=$(as_user "$work/withsudo:$work/bin" "$work/repo/scripts/$script" 2>&1)
        (($? != 0)) || fail "$script went on in a build of root's"
        [[ $out == *"No permission to write in $work/repo/build"*"sudo rm -rf"* ]] || fail "$script said: $out"
    done
    [[ ! -e $work/log/cmake ]] || fail "cmake ran in a build of root's"
fi

((failures == 0)) && echo "The scripts behave as a user, as root and through sudo."
exit $((failures != 0))
