A [noun] here.
