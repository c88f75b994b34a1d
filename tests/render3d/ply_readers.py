#!/usr/bin/python3
"""Reads a PLY file with meshio and with VTK's PLY reader.

Arguments: the file, then "closed" when every edge must lie in exactly two faces. Prints
"vertices V faces F" as both readers agree, or what they disagree on (exit status 1)."""
import collections
import sys

import meshio
import vtk


def main():
    path = sys.argv[1]
    mesh = meshio.read(path, file_format="ply")
    faces = [list(map(int, f)) for block in mesh.cells for f in block.data]
    reader = vtk.vtkPLYReader()
    reader.SetFileName(path)
    reader.Update()
    poly = reader.GetOutput()
    problems = []
    if poly.GetNumberOfPoints() != len(mesh.points):
        problems.append(f"points: meshio {len(mesh.points)}, VTK {poly.GetNumberOfPoints()}")
    if poly.GetNumberOfCells() != len(faces):
        problems.append(f"faces: meshio {len(faces)}, VTK {poly.GetNumberOfCells()}")
    colours = poly.GetPointData().GetScalars()
    if colours is None or colours.GetNumberOfComponents() != 3:
        problems.append("VTK sees no colours")
    for name in ("red", "green", "blue"):
        if name not in mesh.point_data:
            problems.append(f"meshio sees no {name}")
    if len(sys.argv) > 2 and sys.argv[2] == "closed":
        edges = collections.Counter()
        for f in faces:
            for a, b in zip(f, f[1:] + f[:1]):
                edges[(min(a, b), max(a, b))] += 1
        open_edges = [e for e, c in edges.items() if c != 2]
        if open_edges:
            problems.append(f"{len(open_edges)} edges not in two faces, e.g. {open_edges[:3]}")
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    print(f"vertices {len(mesh.points)} faces {len(faces)}")


main()
