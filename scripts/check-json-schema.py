#!/usr/bin/env python3
"""Checks JSON files against a JSON Schema: check-json-schema.py SCHEMA FILE...

Prints one line per problem and exits 1 when any file is invalid, 2 when the
schema itself is unusable; used by the tests on every export they write."""
import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    try:
        validator_class.check_schema(schema)
    except jsonschema.SchemaError as error:
        print(f"{argv[1]}: not a valid schema: {error.message}", file=sys.stderr)
        return 2
    validator = validator_class(schema)
    bad = 0
    for path in argv[2:]:
        try:
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
        except (OSError, ValueError) as error:
            print(f"{path}: {error}")
            bad += 1
            continue
        for error in sorted(validator.iter_errors(document), key=lambda e: list(e.path)):
            print(f"{path}: {'/'.join(str(p) for p in error.path) or '(top)'}: {error.message}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
