#!/usr/bin/python3
"""The folder of the golden pictures of the whole window for the Debian release the tests run on
(tests/goldens/releases.txt names one for each release, by /etc/os-release's VERSION_ID).

    golden_sets.py GOLDENS     prints the folder under GOLDENS (tests/goldens); exits 1, saying
                               why, where the release has no set
"""
import os
import sys


def release():
    """The VERSION_ID of /etc/os-release ("12", "13"), or "" where it names none."""
    try:
        with open("/etc/os-release", encoding="utf-8") as lines:
            for line in lines:
                name, _, value = line.strip().partition("=")
                if name == "VERSION_ID":
                    return value.strip('"\'')
    except FileNotFoundError:
        pass
    return ""


def release_set(goldens):
    """The folder of this release's set under `goldens`; raises LookupError where it has none."""
    version = release()
    with open(os.path.join(goldens, "releases.txt"), encoding="utf-8") as table:
        for line in table:
            fields = line.split("#", 1)[0].split()
            if len(fields) == 2 and fields[0] == version:
                return os.path.normpath(os.path.join(goldens, fields[1]))
    raise LookupError("no golden pictures for Debian release %r in %s/releases.txt"
                      % (version, goldens))


if __name__ == "__main__":
    try:
        print(release_set(sys.argv[1]))
    except LookupError as error:
        print(error, file=sys.stderr)
        sys.exit(1)
