# The floors of the source tree, bottom to top. A folder includes headers only from itself and the
# floors it stands on, directly or through another floor; no folder includes one above it.
# The build draws these lines as targets of their own (scripts/floors.sh makes the picture of
# docs/architecture.md from them), and the test floors_of_the_tree checks every include against
# them (cmake/checkfloors.cmake).
#
# ormel_floor(NAME [ON floor...]): a folder and the floors directly under it.
# ormel_floor_exception(FILE HEADER): one named include of FILE from a higher floor; each is
# justified in docs/architecture.md.
ormel_floor(base)
ormel_floor(catalog ON base)
ormel_floor(controls ON catalog)
ormel_floor(rules ON catalog)
ormel_floor(shell ON controls)
ormel_floor(printing ON shell rules)
ormel_floor(editor ON printing)
ormel_floor(wizard ON editor)
ormel_floor(templates ON shell rules)
ormel_floor(app ON wizard templates)
ormel_floor(cli ON wizard)
