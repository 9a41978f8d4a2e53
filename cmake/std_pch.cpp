// The precompiled header of the product's standard headers is built from this file.
