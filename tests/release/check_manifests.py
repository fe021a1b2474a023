"""Checks the package managers' manifests of a release against its files, without a network.

Usage: check_manifests.py DIST VERSION
Every winget and Scoop manifest in DIST names VERSION and has every field of its template filled
in; every file it downloads is one of DIST's (by the URL's last part), with that file's SHA-256;
winget's product codes are the installers' own; the files that a manifest runs from a zip
(winget's nested portable file, Scoop's bin and shortcut under extract_dir) are in that zip.
The descriptions of the tool, in every language and in the Debian packages too, name the same
options, so that none of them leaves out a mode that another names.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import zipfile

import yaml

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def local_file(dist, url):
    return os.path.join(dist, url.rsplit("/", 1)[-1])


def check_download(dist, manifest, url, digest):
    path = local_file(dist, url)
    check(os.path.isfile(path), f"{manifest}: {url} is a file of the release")
    if os.path.isfile(path):
        with open(path, "rb") as data:
            actual = hashlib.sha256(data.read()).hexdigest()
        check(digest.lower() == actual, f"{manifest}: the SHA-256 of {os.path.basename(path)}")


def zip_holds(path, name):
    with zipfile.ZipFile(path) as archive:
        return name in archive.namelist()


def product_code(path):
    properties = subprocess.run(["msiinfo", "export", path, "Property"], check=True,
                                capture_output=True, text=True).stdout
    return re.search(r"^ProductCode\t(\S+)", properties, re.MULTILINE).group(1)


def read_filled(dist, path):
    manifest = os.path.relpath(path, dist)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    left = re.findall(r"@[A-Z_0-9]+[@ ]", text)
    check(not left, f"{manifest}: every field is filled in" + (f", not {left}" if left else ""))
    return manifest, text


def check_winget(dist, version, path):
    manifest, text = read_filled(dist, path)
    document = yaml.safe_load(text)
    check(document["PackageVersion"] == version, f"{manifest}: version {version}")
    for installer in document.get("Installers", []):
        url = installer["InstallerUrl"]
        check_download(dist, manifest, url, installer["InstallerSha256"])
        if "ProductCode" in installer and os.path.isfile(local_file(dist, url)):
            check(installer["ProductCode"] == product_code(local_file(dist, url)),
                  f"{manifest}: the product code of {os.path.basename(url)}")
        for nested in installer.get("NestedInstallerFiles", []):
            inside = nested["RelativeFilePath"].replace("\\", "/")
            check(zip_holds(local_file(dist, url), inside),
                  f"{manifest}: {os.path.basename(url)} holds {inside}")


def check_scoop(dist, version, path):
    manifest, text = read_filled(dist, path)
    document = json.loads(text)
    check(document["version"] == version, f"{manifest}: version {version}")
    for build in document["architecture"].values():
        check_download(dist, manifest, build["url"], build["hash"])
        programs = [document["bin"]] + [shortcut[0] for shortcut in document["shortcuts"]]
        for program in programs:
            inside = build["extract_dir"] + "/" + program
            check(zip_holds(local_file(dist, build["url"]), inside),
                  f"{manifest}: {os.path.basename(build['url'])} holds {inside}")


def options_named(text):
    return sorted(set(re.findall(r"--[a-z0-9-]+", text)))


def check_descriptions(dist, winget):
    described = {}
    for path in winget:
        with open(path, encoding="utf-8") as text:
            document = yaml.safe_load(text)
        if "Description" in document:
            described[os.path.relpath(path, dist)] = document["Description"]
    for package in sorted(name for name in os.listdir(dist) if name.endswith(".deb")):
        described[package] = subprocess.run(
            ["dpkg-deb", "--field", os.path.join(dist, package), "Description"], check=True,
            capture_output=True, text=True).stdout
    options = [options_named(text) for text in described.values()]
    # Both languages' manifests and both packages, and more options than a mere mention.
    check(len(options) == 4 and len(options[0]) > 10 and options.count(options[0]) == 4,
          f"the descriptions of {', '.join(described)} name the same options")


def manifests(dist, manager, ending):
    found = []
    for folder, _, names in os.walk(os.path.join(dist, manager)):
        found += [os.path.join(folder, name) for name in names if name.endswith(ending)]
    return sorted(found)


def main(dist, version):
    winget = manifests(dist, "winget", ".yaml")
    scoop = manifests(dist, "scoop", ".json")
    check(winget and scoop, "the release holds winget and Scoop manifests")
    for path in winget:
        check_winget(dist, version, path)
    for path in scoop:
        check_scoop(dist, version, path)
    check_descriptions(dist, winget)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(*sys.argv[1:])
