#!/usr/bin/env bash
# Checks that the modules depend one way, reading only the sources' includes
# and the modules' CMake declarations (no build):
# - a module's sources include only its own headers and those of the modules
#   it declares with quorbel_module(... DEPS ...), directly or through them;
#   its tests may also include testing/ and the tests of those modules;
# - the declared dependencies between modules form no circle;
# - no two folders of one module include each other, directly or around a
#   circle (tests/ left out; files at a module's root are not a folder).
# Prints every violation and exits 1 when there is one, 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PYTHON'
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cpp.in")
SKIPPED_FOLDERS = {".git", ".cache", "node_modules"}
MODULE_CALL = re.compile(r"quorbel_module\(\s*([^\s)]+)(.*?)\)", re.S)
KEYWORDS = {"DEPS", "TEST_DEPS", "E2E", "COMPUTING_TESTS", "LABEL", "LAUNCHER", "COMPUTES", "FUZZED"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def declared_modules():
    """Module folder -> the module folders it declares, and those its tests
    declare besides, from every CMakeLists.txt."""
    calls = []
    for folder, subfolders, names in os.walk("."):
        subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")]
        if "CMakeLists.txt" in names:
            text = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
            text = re.sub(r"#[^\n]*", "", text)
            calls += MODULE_CALL.findall(text)
    library_folder = {"quorbelui_" + f.replace("/", "_").replace("-", "_"): f for f, _ in calls}
    modules, test_modules = {}, {}
    for module, arguments in calls:
        words, declared, keyword = arguments.split(), {"DEPS": [], "TEST_DEPS": []}, None
        for word in words:
            if word in KEYWORDS:
                keyword = word
            elif keyword in declared and word in library_folder:
                declared[keyword].append(library_folder[word])
        modules[module] = declared["DEPS"]
        test_modules[module] = declared["TEST_DEPS"]
    return modules, test_modules


def closure(modules):
    reached = {}

    def visit(module, path):
        if module in reached:
            return reached[module]
        if module in path:
            return set()
        below = set()
        for dep in modules.get(module, []):
            below |= {dep} | visit(dep, path + [module])
        reached[module] = below
        return below

    for module in modules:
        visit(module, [])
    return reached


def declaration_circles(modules):
    circles, state = [], {}

    def visit(module, path):
        state[module] = "open"
        for dep in modules.get(module, []):
            if state.get(dep) == "open":
                circles.append(path[path.index(dep):] + [module, dep] if dep in path else [module, dep])
            elif dep not in state:
                visit(dep, path + [module])
        state[module] = "done"

    for module in sorted(modules):
        if module not in state:
            visit(module, [])
    return circles


def module_of(path, modules):
    best = None
    for module in modules:
        if path.startswith(module + "/") and (best is None or len(module) > len(best)):
            best = module
    return best


def sources():
    for folder, subfolders, names in os.walk("."):
        subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")]
        for name in names:
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.normpath(os.path.join(folder, name))
                yield path, INCLUDE.findall(open(path, encoding="utf-8", errors="replace").read())


def strongly_connected(graph):
    index, low, stack, on_stack, components, counter = {}, {}, [], set(), [], [0]

    def connect(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for next_node in graph.get(node, ()):
            if next_node not in index:
                connect(next_node)
                low[node] = min(low[node], low[next_node])
            elif next_node in on_stack:
                low[node] = min(low[node], index[next_node])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            connect(node)
    return components


def main():
    sys.setrecursionlimit(10000)
    modules, test_modules = declared_modules()
    below = closure(modules)
    below_tests = {m: below[m] | {d for t in test_modules[m] for d in {t} | below.get(t, set())} for m in modules}
    problems = []
    for circle in declaration_circles(modules):
        problems.append("modules declare each other: " + " -> ".join(circle))

    folder_graph, folder_edges = {}, {}
    for path, includes in sources():
        module = module_of(path, modules)
        if module is None:
            continue
        inside = path[len(module) + 1:]
        in_tests = inside.startswith("tests/")
        for included in includes:
            if not os.path.exists(included):
                continue
            target = module_of(included, modules)
            if included.startswith("testing/"):
                if not in_tests:
                    problems.append(f"{path}: includes test support {included}")
                continue
            if target is None:
                continue
            target_inside = included[len(target) + 1:]
            if target != module:
                reachable = below_tests if in_tests else below
                if target not in reachable.get(module, set()):
                    problems.append(f"{path}: includes {included} of module {target}, which {module} does not declare")
                elif target_inside.startswith("tests/") and not in_tests:
                    problems.append(f"{path}: includes the test file {included}")
                continue
            if in_tests:
                continue
            if target_inside.startswith("tests/"):
                problems.append(f"{path}: includes the test file {included}")
                continue
            # Files at a module's root stand above its folders, which may use
            # them (a module's public face and its internals).
            if "/" not in inside or "/" not in target_inside:
                continue
            source_folder = inside.split("/")[0]
            target_folder = target_inside.split("/")[0]
            if source_folder != target_folder:
                a, b = f"{module}/{source_folder}", f"{module}/{target_folder}"
                folder_graph.setdefault(a, set()).add(b)
                folder_edges.setdefault((a, b), f"{path} -> {included}")

    for component in strongly_connected(folder_graph):
        if len(component) < 2:
            continue
        lines = [f"folders include each other around a circle: {', '.join(component)}"]
        for (a, b), example in sorted(folder_edges.items()):
            if a in component and b in component:
                lines.append(f"    {example}")
        problems.append("\n".join(lines))

    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print(f"check-layers: {len(modules)} modules depend one way; no folder circles")
    return 0


sys.exit(main())
PYTHON
