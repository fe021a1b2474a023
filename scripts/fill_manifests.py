"""Fills the package managers' manifests of packaging/winget and packaging/scoop for a release.

Usage: fill_manifests.py DIST FACTS DOWNLOAD_URL
Writes DIST/winget/... and DIST/scoop/... from the templates, with these fields filled:
  @NAME@ the fact name (in lower case) of FACTS, the release-facts.json of a build tree; a fact
      of several paragraphs gives one line each, indented as the field's line is;
  @DOWNLOAD_URL@ the folder the release's files are published in;
  @SHA256 FILE@ the SHA-256 of DIST/FILE, @PRODUCT_CODE FILE@ the product code of installer
      DIST/FILE (FILE after the other fields are filled).
"""

import hashlib
import json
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


def fill_line(line, values):
    indent = re.match(r"\s*", line).group(0)

    def value(field):
        fact = values[field.group(1).lower()]
        return ("\n" + indent).join(fact) if isinstance(fact, list) else fact

    return re.sub(r"@([A-Z_]+)@", value, line)


def fill(text, dist, values):
    text = "".join(fill_line(line, values) for line in text.splitlines(keepends=True))
    fields = {"SHA256": sha256, "PRODUCT_CODE": product_code}
    return re.sub(r"@(SHA256|PRODUCT_CODE) ([^@]+)@",
                  lambda field: fields[field.group(1)](os.path.join(dist, field.group(2))), text)


def main(dist, facts, url):
    with open(facts, encoding="utf-8") as source:
        values = json.load(source)
    values["download_url"] = url
    for manager in ("winget", "scoop"):
        top = os.path.join(TEMPLATES, manager)
        for folder, _, names in os.walk(top):
            for name in names:
                with open(os.path.join(folder, name), encoding="utf-8") as template:
                    text = fill(template.read(), dist, values)
                target = os.path.join(dist, manager, os.path.relpath(folder, top), name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(os.path.normpath(target), "w", encoding="utf-8", newline="\n") as out:
                    out.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
