"""Fills the package managers' manifests of packaging/winget and packaging/scoop for a release.

Usage: fill_manifests.py DIST VERSION DOWNLOAD_URL
Writes DIST/winget/... and DIST/scoop/... from the templates, with these fields filled:
  @VERSION@, @DOWNLOAD_URL@ (the folder the release's files are published in),
  @SHA256 FILE@ the SHA-256 of DIST/FILE, @PRODUCT_CODE FILE@ the product code of installer
  DIST/FILE (FILE after the other two fields are filled).
"""

import hashlib
import os
import re
import subprocess
import sys

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging")


def sha256(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest().upper()


def product_code(path):
    properties = subprocess.run(["msiinfo", "export", path, "Property"], check=True,
                                capture_output=True, text=True).stdout
    return re.search(r"^ProductCode\t(\S+)", properties, re.MULTILINE).group(1)


def fill(text, dist, version, url):
    text = text.replace("@VERSION@", version).replace("@DOWNLOAD_URL@", url)
    fields = {"SHA256": sha256, "PRODUCT_CODE": product_code}
    return re.sub(r"@(SHA256|PRODUCT_CODE) ([^@]+)@",
                  lambda field: fields[field.group(1)](os.path.join(dist, field.group(2))), text)


def main(dist, version, url):
    for manager in ("winget", "scoop"):
        top = os.path.join(TEMPLATES, manager)
        for folder, _, names in os.walk(top):
            for name in names:
                with open(os.path.join(folder, name), encoding="utf-8") as template:
                    text = fill(template.read(), dist, version, url)
                target = os.path.join(dist, manager, os.path.relpath(folder, top), name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(os.path.normpath(target), "w", encoding="utf-8", newline="\n") as out:
                    out.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
