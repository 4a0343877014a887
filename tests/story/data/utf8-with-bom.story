La [Ville] est [adjectif]. [élan] «[Ville]»
