#!/usr/bin/env python3
"""Reference rendering of a chat template with Jinja, set up as model
tokenizers render them (trim_blocks, lstrip_blocks, sandboxed).

usage: render_template.py TEMPLATE_FILE BOS_TOKEN [--today "26 Jul 2024"] < messages.json
"""
import json
import sys

from jinja2.sandbox import ImmutableSandboxedEnvironment
from jinja2.ext import loopcontrols


def main():
    args = sys.argv[1:]
    today = None
    if "--today" in args:
        i = args.index("--today")
        today = args[i + 1]
        del args[i:i + 2]
    source = open(args[0], encoding="utf-8").read()
    bos = args[1]
    env = ImmutableSandboxedEnvironment(trim_blocks=True, lstrip_blocks=True, extensions=[loopcontrols])
    env.filters["tojson"] = lambda x, **kw: json.dumps(x, ensure_ascii=False)
    context = dict(messages=json.load(sys.stdin), add_generation_prompt=True, enable_thinking=False,
                   bos_token=bos, eos_token="")
    if today is not None:
        context["strftime_now"] = lambda fmt: today
    sys.stdout.write(env.from_string(source).render(**context))


if __name__ == "__main__":
    main()
