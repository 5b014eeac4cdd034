#!/usr/bin/env python3
"""Fails when a text of the program's own has no translation.

Runs lupdate over the program's source folders into temporary copies of translations/velmora_*.ts,
so that a text added to the sources since the last lupdate shows up as unfinished, and reports
every message that is unfinished or has an empty translation (or an empty plural form), naming
the text, the language and the file. English needs only the plural forms.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ["it", "fr", "de", "en"]


def check(ts_path, language):
    problems = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "")
            if kind in ("vanished", "obsolete"):
                continue
            numerus = message.get("numerus") == "yes"
            if numerus:
                empty = any(not (form.text or "").strip() for form in translation.iter("numerusform")) or \
                    not list(translation.iter("numerusform"))
            else:
                empty = not (translation.text or "").strip()
            if kind == "unfinished" or empty:
                location = message.find("location")
                where = ""
                if location is not None and location.get("filename"):
                    path = os.path.normpath(os.path.join(os.path.dirname(ts_path), location.get("filename")))
                    where = " ({}:{})".format(path, location.get("line", "?"))
                problems.append('{}: "{}" [{}]{} has no translation'.format(
                    language, message.findtext("source"), name, where))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True, help="the checkout's top folder")
    parser.add_argument("--folders", nargs="+", required=True, help="source folders to scan")
    parser.add_argument("--extra", nargs="*", default=[], help="more source files to scan")
    args = parser.parse_args()

    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        for language in LANGUAGES:
            original = os.path.join(args.source, "translations", "velmora_{}.ts".format(language))
            if not os.path.exists(original):
                problems.append("{}: {} is missing".format(language, original))
                continue
            copy = os.path.join(scratch, os.path.basename(original))
            shutil.copyfile(original, copy)
            command = [args.lupdate, "-silent", "-I", os.path.join(args.source, "src"), "-no-obsolete",
                       "-locations", "absolute"]
            if language == "en":
                command.append("-pluralonly")
            command += args.folders + args.extra + ["-ts", copy]
            result = subprocess.run(command, capture_output=True, text=True)
            if result.returncode != 0:
                problems.append("{}: lupdate failed: {}".format(language, result.stderr.strip()))
                continue
            problems += check(copy, language)
    for problem in problems:
        print(problem)
    if problems:
        print("{} text(s) lack a translation: add them with lupdate (see HACKING.md, Translations)".format(
            len(problems)))
        return 1
    print("every text of the program's own has its translations")
    return 0


if __name__ == "__main__":
    sys.exit(main())
