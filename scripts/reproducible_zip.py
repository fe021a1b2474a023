"""Writes a zip archive of one folder that depends on nothing but the files' bytes.

Usage: reproducible_zip.py ARCHIVE ROOT FOLDER
The archive holds FOLDER (relative to ROOT) and everything in it, in name order, each entry
dated SOURCE_DATE_EPOCH (UTC) with fixed permissions.
"""

import os
import sys
import time
import zipfile


def main(archive: str, root: str, folder: str) -> None:
    date = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    # The zip format cannot date anything before 1980.
    date = max(date, (1980, 1, 1, 0, 0, 0))
    paths = []
    for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
        subdirectories.sort()
        paths.extend(os.path.join(directory, name) for name in sorted(files))
    with zipfile.ZipFile(archive, "w") as output:
        for path in paths:
            entry = zipfile.ZipInfo(os.path.relpath(path, root).replace(os.sep, "/"), date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that the permissions below are read
            entry.external_attr = 0o644 << 16
            with open(path, "rb") as source:
                output.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main(*sys.argv[1:])
